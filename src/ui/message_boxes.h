// Every modal message box goes through here, so tests can answer them.
#pragma once

#include <QMessageBox>
#include <QString>
#include <functional>

class QWidget;

namespace ptc::ui {

struct MessageRequest {
    QString title;
    QString text;
    bool okCancel = false;  // OK/Cancel with Cancel as default
};

class MessageBoxes {
  public:
    // Exclamation icon, OK (or OK/Cancel). Returns true for OK.
    static bool warning(QWidget* parent, const MessageRequest& request);

    // Replaces the real boxes; the answerer returns OK (true) or Cancel.
    using Answerer = std::function<bool(const MessageRequest&)>;
    static void setAnswerer(Answerer answerer);
};

}  // namespace ptc::ui
