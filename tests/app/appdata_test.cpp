// The console finds its data beside the executable, then in ../share/ptconsole.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "appdata/app_data.h"

namespace {

using ptc::appdata::DataDirs;
using ptc::appdata::FindDataFile;

// Paths below are relative to an installed layout's prefix: bin/ holds the
// programs, share/ptconsole/ the data.
void Touch(const QDir& root, const QString& path) {
    // QFileInfo(path).path() is the folder part ("." for a bare name), so nested folders get made
    // first. A failed ASSERT here ends only this helper.
    ASSERT_TRUE(root.mkpath(QFileInfo(path).path()));
    // Opening for writing creates an empty file, and the QFile closes it when it goes out of
    // scope.
    QFile file(root.filePath(path));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

TEST(AppData, SearchesBesideTheExecutableThenTheShareFolder) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    // The trailing slash on bin/ must not appear in the result, and the second folder is bin's
    // sibling share/ptconsole.
    EXPECT_EQ(DataDirs(root.filePath(QStringLiteral("bin/"))),
              QStringList({root.filePath(QStringLiteral("bin")),
                           root.filePath(QStringLiteral("share/ptconsole"))}));
}

TEST(AppData, FindsTheFileWhereItIs) {
    struct Case {
        const char* what;
        QStringList files;
        QString name;
        QString expected;  // empty: not found
    };
    // The rows pin down the search: bin comes before share/ptconsole, and another case matches
    // when no exact one is found. Within one folder, exact case wins. Subfolder names work,
    // folders are skipped, and share itself is not searched.
    const Case cases[] = {
        {"beside the executable", {"bin/Tour Help.RTF"}, "Tour Help.RTF", "bin/Tour Help.RTF"},
        {"installed",
         {"share/ptconsole/Tour Help.RTF"},
         "Tour Help.RTF",
         "share/ptconsole/Tour Help.RTF"},
        {"both: the executable's folder wins",
         {"bin/Tour Help.RTF", "share/ptconsole/Tour Help.RTF"},
         "Tour Help.RTF",
         "bin/Tour Help.RTF"},
        {"nowhere", {"share/ptconsole/Other.RTF", "share/Tour Help.RTF"}, "Tour Help.RTF", ""},
        {"other case beside the executable",
         {"bin/tour help.rtf"},
         "Tour Help.RTF",
         "bin/tour help.rtf"},
        {"other case, installed", {"share/ptconsole/A.CCL"}, "a.ccl", "share/ptconsole/A.CCL"},
        {"exact case beside beats other case beside",
         {"bin/a.ccl", "bin/A.CCL"},
         "A.CCL",
         "bin/A.CCL"},
        {"in a subfolder",
         {"share/ptconsole/lists/Cam1.CCL"},
         "lists/Cam1.CCL",
         "share/ptconsole/lists/Cam1.CCL"},
        {"a folder of that name is no file",
         {"bin/Tour Help.RTF/x", "share/ptconsole/Tour Help.RTF"},
         "Tour Help.RTF",
         "share/ptconsole/Tour Help.RTF"},
        {"empty name", {"bin/x"}, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh tree for each row, so no file from one row is seen by the next.
        QTemporaryDir tmp;
        ASSERT_TRUE(tmp.isValid());
        const QDir root(tmp.path());
        // bin always exists, even in rows that put no file there.
        ASSERT_TRUE(root.mkpath(QStringLiteral("bin")));
        for (const QString& f : c.files) Touch(root, f);
        // Expected paths sit under this row's root, and a not-found row expects an empty string.
        const QString expected = c.expected.isEmpty() ? QString() : root.filePath(c.expected);
        EXPECT_EQ(FindDataFile(c.name, root.filePath(QStringLiteral("bin"))), expected);
    }
}

}  // namespace
