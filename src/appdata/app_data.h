// Where the console finds its data files (help documents, camera control lists).
#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

namespace ptc::appdata {

// The folders searched, in order: the executable's own (a build tree, or a copy
// unpacked anywhere), then ../share/ptconsole beside it (the installed layout).
QStringList DataDirs(const QString& appDir = QCoreApplication::applicationDirPath());

// The absolute path of the first readable file called `name` in DataDirs(), or an
// empty string. A name differing only in case also matches: the documents keep
// the capitalisation of their Windows origin ("Tour Help.RTF").
QString FindDataFile(const QString& name,
                     const QString& appDir = QCoreApplication::applicationDirPath());

}  // namespace ptc::appdata
