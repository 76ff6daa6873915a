// A row of up/down spin-button pairs, one per step size. The strip only says
// which pair was pressed and which way; the owner decides what a step means.
#pragma once

#include <QStringList>
#include <QWidget>
#include <vector>

class QAbstractButton;
class QGridLayout;
class QLabel;

namespace ptc::ui {

class SpinStrip : public QWidget {
    Q_OBJECT

  public:
    explicit SpinStrip(QWidget* parent = nullptr);
    explicit SpinStrip(const QStringList& labels, QWidget* parent = nullptr);

    // One pair per label, left to right; replaces the pairs there were.
    void setLabels(const QStringList& labels);
    QStringList labels() const;
    int count() const { return static_cast<int>(pairs_.size()); }

    // The buttons of pair `index`, or nullptr when there is no such pair. Their
    // object names are "<strip>_up_<index>" and "<strip>_down_<index>".
    QAbstractButton* upButton(int index) const;
    QAbstractButton* downButton(int index) const;

    // How long a held button waits before repeating, and how often it repeats then.
    void setAutoRepeatTiming(int delayMs, int intervalMs);

  protected:
    void changeEvent(QEvent* event) override;

  signals:
    // direction: +1 up, -1 down. Repeats while a button is held.
    void stepped(int index, int direction);

  private:
    struct Pair {
        QAbstractButton* up = nullptr;
        QLabel* label = nullptr;
        QAbstractButton* down = nullptr;
    };

    QAbstractButton* makeButton(int index, int direction);
    void fitToFont();
    void clearPairs();
    void nameButtons();

    QGridLayout* grid_;
    std::vector<Pair> pairs_;
    int repeatDelayMs_ = 400;
    int repeatIntervalMs_ = 100;
};

}  // namespace ptc::ui
