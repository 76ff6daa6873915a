// The help window opened from the Tours and Camera pages. This test runs from a
// folder of its own, so it decides which help files sit beside the executable.
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTextBlock>
#include <QTextBrowser>
#include <QtTest>

#include "ui/help_window.h"
#include "window_rig.h"

using namespace ptc;

namespace {

const QString kCamera = QStringLiteral("Camera Help.RTF");
const QString kTour = QStringLiteral("Tour Help.RTF");
const QString kCameraCaption = QStringLiteral("Camera Control And Configuration");

// Help files are looked up next to the test executable, so each path here is built on
// applicationDirPath.
QString Beside(const QString& file) {
    return QDir(QCoreApplication::applicationDirPath()).filePath(file);
}

// The old copy is removed first because QFile::copy does not overwrite. A failing QVERIFY here
// returns only from this helper, although the failure is still recorded.
void Ship(const QString& file) {
    QFile::remove(Beside(file));
    QVERIFY(QFile::copy(QStringLiteral(PTC_RESOURCES_DIR "/") + file, Beside(file)));
}

// Truncate makes the file hold exactly the given bytes, which is how an unreadable document is
// planted.
void Replace(const QString& file, const QByteArray& content) {
    QFile f(Beside(file));
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(content);
}

// Every message box is answered true at once and its title and text are recorded, so no modal box
// blocks. The window is then set to baud entry 5 and started before any help button is pressed.
struct Rig : testing::WindowRig {
    QStringList texts;  // of the message boxes
    Rig() {
        ui::MessageBoxes::setAnswerer([this](const ui::MessageRequest& r) {
            boxes << r.title;
            texts << r.text;
            return true;
        });
        window->MenuBPS_Click(5);
        window->StartBut_Click();
    }
    void press(const char* button) { find<QPushButton>(QLatin1String(button))->click(); }
    QString shownText() const { return window->helpBox()->viewer()->document()->toPlainText(); }
};

}  // namespace

class HelpWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void tourThenCameraShareOneWindow();
    void unreadableDocumentShowsTheBoxOnly();
};

// helpBox() stays null until the first help press, and later presses reuse the same box and
// replace its document.
void HelpWindowTest::tourThenCameraShareOneWindow() {
    Ship(kCamera);
    Ship(kTour);
    Rig rig;
    QVERIFY(!rig.window->helpBox());
    rig.press("TourHelpBut");
    ui::HelpBox* box = rig.window->helpBox();
    QVERIFY(box && box->isVisible());
    QCOMPARE(box->windowTitle(), QStringLiteral("Tour Setup"));
    QVERIFY(rig.shownText().startsWith(QStringLiteral("Tour Setup\n")));

    rig.press("SerHelpBut");
    // Same pointer: the camera help reused the tour's window instead of opening a second one.
    QCOMPARE(rig.window->helpBox(), box);
    QVERIFY(box->isVisible());
    QCOMPARE(box->windowTitle(), kCameraCaption);
    QVERIFY(rig.shownText().startsWith(kCameraCaption + QLatin1Char('\n')));
    QVERIFY(!rig.shownText().contains(QStringLiteral("Tour Setup")));
    // The heading keeps its look: centred, bold, larger than the text under it.
    const QTextBlock heading = box->viewer()->document()->begin();
    QCOMPARE(heading.blockFormat().alignment(), Qt::AlignHCenter);
    // The heading's style is read from the first fragment of the document's first block.
    const QTextCharFormat title = heading.begin().fragment().charFormat();
    QCOMPARE(title.fontWeight(), int(QFont::Bold));
    QCOMPARE(title.fontPointSize(), 18.0);
    QCOMPARE(rig.boxes, QStringList());

    // Command1 hides the box without destroying it, so pressing a help button again shows the same
    // window.
    box->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    QVERIFY(!box->isVisible());
    QCOMPARE(box->windowTitle(), kCameraCaption);  // hidden, content kept
    rig.press("TourHelpBut");
    QVERIFY(box->isVisible());
    QCOMPARE(rig.window->helpBox(), box);
}

// The tour file is missing and the camera file is not RTF; each press must then show only the
// error box and create no help window.
void HelpWindowTest::unreadableDocumentShowsTheBoxOnly() {
    QFile::remove(Beside(kTour));
    Replace(kCamera, "This is not RTF.");
    Rig rig;
    rig.press("TourHelpBut");
    rig.press("SerHelpBut");
    const QString title = QStringLiteral("Could Not Open Help File");
    // One box per press, so two presses give two identical titles.
    QCOMPARE(rig.boxes, QStringList({title, title}));
    QCOMPARE(rig.texts.first(),
             QStringLiteral("There was a problem opening the RTF help file. Please be sure it is "
                            "in the same directory as your application."));
    QVERIFY(!rig.window->helpBox());

    // A window already showing a document keeps it when the next one fails.
    Ship(kCamera);
    rig.press("SerHelpBut");
    QVERIFY(rig.window->helpBox());
    rig.press("TourHelpBut");
    // The missing tour file adds a third box, while the already open window keeps the camera
    // document.
    QCOMPARE(rig.boxes.size(), 3);
    QCOMPARE(rig.window->helpBox()->windowTitle(), kCameraCaption);
    QVERIFY(rig.shownText().startsWith(kCameraCaption));
}

QTEST_MAIN(HelpWindowTest)
#include "help_window_test.moc"
