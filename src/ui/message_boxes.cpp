/*
 * Shows warning boxes, unless a test has installed an answerer, which then gives the result
 * instead of any box.
 */
#include "ui/message_boxes.h"

namespace ptc::ui {
namespace {
MessageBoxes::Answerer& CurrentAnswerer() {
    // A function-local static, created on first use and empty until setAnswerer fills it.
    static MessageBoxes::Answerer answerer;
    return answerer;
}
}  // namespace

bool MessageBoxes::warning(QWidget* parent, const MessageRequest& request) {
    if (const auto& answer = CurrentAnswerer()) return answer(request);
    QMessageBox box(QMessageBox::Warning, request.title, request.text, QMessageBox::Ok, parent);
    if (request.okCancel) {
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        // Cancel is the default, so pressing Enter does not confirm.
        box.setDefaultButton(QMessageBox::Cancel);
    }
    return box.exec() == QMessageBox::Ok;
}

void MessageBoxes::setAnswerer(Answerer answerer) {
    CurrentAnswerer() = std::move(answerer);
}

}  // namespace ptc::ui
