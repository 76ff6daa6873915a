/*
 * Finds the console's data files. DataDirs gives the executable's folder and then
 * ../share/ptconsole beside it. FindDataFile tries each folder in that order: first the exact name
 * if that file is readable, then any readable file whose last name part matches ignoring case.
 */
#include "appdata/app_data.h"

#include <QDir>
#include <QFileInfo>

namespace ptc::appdata {

QStringList DataDirs(const QString& appDir) {
    const QDir dir(appDir);
    return {dir.absolutePath(),
            QDir::cleanPath(dir.absoluteFilePath(QStringLiteral("../share/ptconsole")))};
}

namespace {

bool Usable(const QFileInfo& info) {
    return info.isFile() && info.isReadable();
}

}  // namespace

QString FindDataFile(const QString& name, const QString& appDir) {
    if (name.isEmpty()) return {};
    for (const QString& path : DataDirs(appDir)) {
        const QDir dir(path);
        const QFileInfo exact(dir.filePath(name));
        if (Usable(exact)) return exact.absoluteFilePath();
        // Only the last part of the name may differ in case.
        for (const QFileInfo& info : exact.dir().entryInfoList(QDir::Files | QDir::Readable)) {
            // Within one folder an exact hit wins; otherwise the first case-insensitive match in
            // listing order is taken before the next folder is tried.
            if (info.fileName().compare(exact.fileName(), Qt::CaseInsensitive) == 0) {
                return info.absoluteFilePath();
            }
        }
    }
    return {};
}

}  // namespace ptc::appdata
