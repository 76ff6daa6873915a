// The help window: one for the application, showing one RTF document at a time.
#pragma once

#include <QWidget>
#include <optional>

#include "help/rtf_document.h"

class QTextBrowser;
class QTextDocument;

namespace ptc::ui {

// The document of an RTF help file; nothing when the file cannot be read,
// is implausibly large for a help text, or is not RTF.
std::optional<help::Document> ReadHelpFile(const QString& path);

// Replaces the content of `out` with the document.
void RenderHelp(const help::Document& doc, QTextDocument& out);

class HelpBox : public QWidget {
    Q_OBJECT
  public:
    explicit HelpBox(QWidget* parent = nullptr);

    // Replaces document and caption and shows the window; shown already, it stays so.
    void showDocument(const help::Document& doc, const QString& caption);
    void Command1_Click();  // "Close": hidden, content kept

    QTextBrowser* viewer() const { return richTextBox1_; }

  private:
    QTextBrowser* richTextBox1_;
};

}  // namespace ptc::ui
