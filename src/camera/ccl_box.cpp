/*
 * Fills one camera's command box in two modes. ListFiles puts the box in file mode, listing the
 * *.CCL files of the given folders. Choosing a file loads it through ParseCcl and switches to
 * command mode, where choosing returns the command at that position. The label shows the list's
 * title, or the file name, with a note on how the read ended.
 */
#include "camera/ccl_box.h"

#include <QDir>
#include <QFile>
#include <algorithm>

namespace ptc::camera {
namespace {

// A control list is a few kilobytes; more than this is not one.
constexpr qint64 kMaxCclBytes = 1 << 20;

// The file's bytes are the bytes a command sends: one character each.
QString Text(const std::string& s) {
    return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}

QString LoadedCaption(const CclList& list, const QString& fileName, bool cut) {
    // An empty title falls back to the file name.
    QString caption = list.title.empty() ? fileName : Text(list.title);
    const auto count = static_cast<int>(list.commands.size());
    const QString commands =
        count == 1 ? QStringLiteral("1 command") : QStringLiteral("%1 commands").arg(count);
    // A file ending mid-record is reported ahead of the record limit; "no commands" appears only
    // when nothing else went wrong.
    if (list.incomplete || cut) {
        caption += QStringLiteral(" (file ends mid-record: %1 read)").arg(commands);
    } else if (list.truncated) {
        caption += QStringLiteral(" (only the first %1)").arg(commands);
    } else if (count == 0) {
        caption += QStringLiteral(" (no commands)");
    }
    return caption;
}

}  // namespace

std::vector<CclFile> FindCclFiles(const QStringList& dirs) {
    std::vector<CclFile> files;
    for (const QString& path : dirs) {
        const QDir dir(path);
        for (const QFileInfo& info : dir.entryInfoList(QDir::Files, QDir::Name)) {
            // The suffix is compared ignoring case, so "lens.ccl" and "LENS.CCL" both count.
            if (info.suffix().compare(QLatin1String("CCL"), Qt::CaseInsensitive) != 0) continue;
            const QString name = info.fileName();
            const bool seen = std::any_of(files.begin(), files.end(),
                                          [&](const CclFile& f) { return f.name == name; });
            // Names are compared exactly, so two names differing only in case are both kept.
            if (!seen) files.push_back({name, info.absoluteFilePath()});
        }
    }
    return files;
}

void CclBox::ListFiles(const QStringList& dirs) {
    fileMode_ = true;
    files_ = FindCclFiles(dirs);
    entries_.clear();
    for (const CclFile& f : files_) entries_ << f.name;
    // With no files the box is disabled and the caption says so.
    enabled_ = !files_.empty();
    label_ = enabled_ ? QStringLiteral("Select CCL File") : QStringLiteral("No CCL Files Found");
}

std::optional<CclCommand> CclBox::Choose(int position) {
    if (fileMode_) {
        // An out-of-range position in file mode leaves the box as it was.
        if (position >= 0 && position < static_cast<int>(files_.size()))
            Load(files_[static_cast<std::size_t>(position)]);
        return std::nullopt;
    }
    if (position < 0 || position >= static_cast<int>(commands_.size())) return std::nullopt;
    return commands_[static_cast<std::size_t>(position)];
}

// A file that cannot be read leaves the file list to pick another one.
void CclBox::Load(const CclFile& file) {
    QFile f(file.path);
    if (!f.open(QIODevice::ReadOnly)) {
        label_ = QStringLiteral("Cannot open %1: %2").arg(file.name, f.errorString());
        return;
    }
    // At most 1 MiB is read; if bytes remain, the file counts as cut.
    const QByteArray data = f.read(kMaxCclBytes);
    const bool cut = !f.atEnd();
    const CclList list =
        ParseCcl(std::string_view(data.constData(), static_cast<std::size_t>(data.size())));
    commands_ = list.commands;
    entries_.clear();
    for (const CclCommand& c : commands_) entries_ << Text(c.name);
    enabled_ = true;
    // When the record limit already stopped the parse, the cut is not reported: it lies past
    // records that were dropped anyway.
    label_ = LoadedCaption(list, file.name, cut && !list.truncated);
    fileMode_ = false;
}

}  // namespace ptc::camera
