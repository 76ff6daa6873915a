// The console's main window: menus and link buttons, the always-visible
// instruments, and the tab strip of nine pages.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <memory>

#include "console/connection.h"
#include "console/settings_file.h"
#include "link/port_map.h"
#include "motion/jog.h"
#include "ui/analyzer_window.h"

class QAction;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace ptc::session {
class Session;
}

namespace ptc::ui {

class HelpBox;
class CameraPage;
class JogPage;
class Lamp;
class MoveToPage;
class StatusPanel;
class ToursPage;
class VideoPage;

// Jog state the tab handler resets; the jog page drives it.
using JogState = motion::JogState;

class MainWindow : public QMainWindow, public console::ConnectionView {
    Q_OBJECT
  public:
    MainWindow(link::SerialPort& port, const link::PortMap& map, console::SettingsFile settings,
               QWidget* parent = nullptr);
    ~MainWindow() override;

    session::Session& session() { return *session_; }
    const console::PortSettings& portSettings() const { return settings_; }
    AnalyzerWindow* analyzer() const;
    HelpBox* helpBox() const;  // none until a help document is first shown
    const JogState& jog() const;
    bool controlGate() const;

    void StartBut_Click();
    void ExitBut_Click();
    void MenuCOM_Click(int index);
    void MenuBPS_Click(int index);
    void SSTab1_Click(int previousPage);

    // ConnectionView
    void setCaptionSuffix(const QString& suffix) override;
    void setAxisLabels(const QString& first, const QString& second) override;
    void setSecondAxisLabel(const QString& text) override;
    void showConnecting() override;
    void setBusy(bool busy) override;
    void warn(const QString& title, const QString& text) override;
    void unlockTabs() override;
    void showOffline() override;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void buildMenus();
    QWidget* buildButtonRow();
    QTabWidget* buildTabs();
    void wireSession();
    void loadSettings();
    void saveSettings();
    void checkMenus();
    AnalyzerWindow& ensureAnalyzer();
    void showLink(bool good);
    void showRealigning(bool busy);
    void showStaleReads(int count);
    // TourHelpBut, SerHelpBut: the document, or the box that says it cannot be opened.
    void showHelp(const QString& file, const QString& caption);

    link::SerialPort& port_;
    const link::PortMap& map_;
    console::SettingsFile settingsFile_;
    console::PortSettings settings_;
    std::unique_ptr<session::Session> session_;
    bool exiting_ = false;
    bool fileWarned_ = false;
    QString captionSuffix_;

    std::array<QAction*, 9> menuCom_{};  // indices 1..8
    std::array<QAction*, 6> menuBps_{};
    QToolButton* startBut_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    int currentPage_ = 1;
    StatusPanel* panel_ = nullptr;
    JogPage* jogPage_ = nullptr;
    MoveToPage* moveToPage_ = nullptr;
    ToursPage* toursPage_ = nullptr;
    CameraPage* cameraPage_ = nullptr;
    VideoPage* videoPage_ = nullptr;
    QPointer<AnalyzerWindow> analyzer_;
    // Frames seen before the analyzer is first opened; its window is built then.
    AnalyzerFrames analyzerFrames_;
    QPointer<HelpBox> helpBox_;
};

}  // namespace ptc::ui
