// One camera's command box: the list files to pick from, or the commands of
// the loaded file, and the caption beside it (Label26).
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "camera/ccl_reader.h"

namespace ptc::camera {

// The *.CCL files (any case) of the folders, first folder first; a name found
// twice is the first one's.
struct CclFile {
    QString name;
    QString path;
};
std::vector<CclFile> FindCclFiles(const QStringList& dirs);

class CclBox {
  public:
    // CamTypeBut_Click: the box lists the files of dirs.
    void ListFiles(const QStringList& dirs);
    // CamTypeCombo_Click: in file mode loads the file at position and gives
    // nothing; in command mode gives the command there (nothing is sent).
    std::optional<CclCommand> Choose(int position);

    bool fileMode() const { return fileMode_; }  // CclFileMode
    const QStringList& entries() const { return entries_; }
    bool enabled() const { return enabled_; }
    QString label() const { return label_; }  // Label26
    const std::vector<CclCommand>& commands() const { return commands_; }

  private:
    void Load(const CclFile& file);

    bool fileMode_ = false;
    bool enabled_ = true;
    QStringList entries_;
    QString label_;
    std::vector<CclFile> files_;
    std::vector<CclCommand> commands_;
};

}  // namespace ptc::camera
