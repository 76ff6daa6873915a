/*
 * Builds the Camera tab. Each of two cameras gets a frame for choosing a camera control list or
 * command and sending pass-through data as hex or ASCII, and further frames cover line settings,
 * timeouts, power and aux outputs, lens flags and minimum speeds. Buttons and spins call into the
 * session's camera::CameraConfig, which holds the values; its change signals call the show
 * methods, which redraw from that model. The core's readStale and readCurrent signals mark the
 * widgets of a reply code as stale or current. Widgets sit in two-element arrays indexed by camera
 * 0 or 1.
 */
#include "ui/pages/camera_page.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListView>
#include <QToolButton>
#include <QVBoxLayout>

#include "appdata/app_data.h"
#include "camera/camera_config.h"
#include "camera/pass_through.h"
#include "camera/requests.h"
#include "session/session.h"
#include "ui/message_boxes.h"
#include "ui/pages/page.h"

namespace ptc::ui {
namespace {

using camera::MinSpeed;

// Lens flag bits from the top row down, with the camera 2 captions.
constexpr std::array<std::pair<int, const char*>, 6> kLensRows{{{6, "Zoom En"},
                                                                {5, "Zoom Rev"},
                                                                {4, "Zoom Inv"},
                                                                {3, "Focus En"},
                                                                {2, "Focus Rev"},
                                                                {1, "Focus Inv"}}};

// Cameras are 0-based in code and 1-based on screen: cam 0 with "Camera %1" gives "Camera 1".
QString CamText(const char* format, int cam) {
    return QString::fromLatin1(format).arg(cam + 1);
}

QLabel* Heading(const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

// A label the operator clicks to step its value.
QPushButton* MakeClickLabel(const QString& name, const QString& tip, QWidget* parent) {
    auto* b = MakeButton(QStringLiteral("0"), name, tip, parent);
    b->setFlat(true);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

}  // namespace

CameraPage::CameraPage(session::Session& session, QWidget* parent)
    : QWidget(parent),
      session_(session),
      config_(session.cameraConfig()),
      dataDirs_(appdata::DataDirs()) {
    setObjectName(QStringLiteral("CameraPage"));
    auto* row = new QHBoxLayout(this);
    auto* cams = new QVBoxLayout;
    cams->addWidget(buildCameraFrame(0));
    cams->addWidget(buildCameraFrame(1));
    auto* help = MakeButton(QStringLiteral("Camera Help"), QStringLiteral("SerHelpBut"),
                            QStringLiteral("Display The Camera Control \"Help\" Window"), this);
    connect(help, &QPushButton::clicked, this, [this] {
        emit helpRequested(QStringLiteral("Camera Help.RTF"),
                           QStringLiteral("Camera Control And Configuration"));
    });
    auto* helpRow = new QHBoxLayout;
    helpRow->addStretch();
    helpRow->addWidget(help);
    cams->addLayout(helpRow);
    cams->addStretch();
    row->addLayout(cams, 1);
    row->addWidget(buildConfigFrame());
    row->addWidget(buildLensFrame());

    // Each model signal redraws only its own group of widgets.
    connect(&config_, &camera::CameraConfig::lineChanged, this, &CameraPage::showLine);
    connect(&config_, &camera::CameraConfig::timeoutChanged, this, &CameraPage::showTimeouts);
    connect(&config_, &camera::CameraConfig::lensChanged, this, &CameraPage::showLens);
    connect(&config_, &camera::CameraConfig::auxChanged, this, &CameraPage::showAux);
    auto& core = session_.core();
    // Stale and current marks are keyed by reply code; showCurrency picks the widgets for that
    // code.
    connect(&core, &console::ConsoleCore::readStale, this,
            [this](const console::ReplyKey& k) { showCurrency(k.code, false); });
    connect(&core, &console::ConsoleCore::readCurrent, this,
            [this](const console::ReplyKey& k) { showCurrency(k.code, true); });
}

QWidget* CameraPage::buildCameraFrame(int cam) {
    const auto c = static_cast<std::size_t>(cam);
    auto* frame =
        MakeFrame(CamText("Camera %1", cam), QStringLiteral("CamFrame(%1)").arg(cam), this);
    auto* grid = new QGridLayout(frame);

    auto* load =
        MakeButton(CamText("Set Cam %1 CCL", cam), QStringLiteral("CamTypeBut(%1)").arg(cam),
                   QStringLiteral("Load A Camera Control List File"), frame);
    connect(load, &QPushButton::clicked, this, [this, cam] { CamTypeBut_Click(cam); });
    combo_[c] = new QComboBox(frame);
    combo_[c]->setObjectName(QStringLiteral("CamTypeCombo(%1)").arg(cam));
    combo_[c]->setToolTip(QStringLiteral("Select A Camera Control List File Or A Camera Command"));
    combo_[c]->setAccessibleName(CamText("Camera %1 control list or command", cam));
    combo_[c]->view()->setAccessibleName(combo_[c]->accessibleName());
    combo_[c]->setMinimumContentsLength(16);
    combo_[c]->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // activated fires only on user choice, not on the programmatic changes showCcl makes, so
    // refilling the combo does not call back here.
    connect(combo_[c], &QComboBox::activated, this,
            [this, cam](int position) { CamTypeCombo_Click(cam, position); });
    label26_[c] = MakeLabel(QString(), QStringLiteral("Label26(%1)").arg(cam), frame);
    label26_[c]->setWordWrap(true);
    label26_[c]->setAccessibleName(CamText("Camera %1 control list", cam));

    tx_[c] = new QLineEdit(QStringLiteral("Outgoing"), frame);
    tx_[c]->setObjectName(QStringLiteral("TXBox(%1)").arg(cam));
    tx_[c]->setToolTip(QStringLiteral("Enter TX Data Here, Double-click to Clear"));
    tx_[c]->setFont(ListFont());
    // The page filters the box's events to clear it on double-click.
    tx_[c]->installEventFilter(this);
    auto* send = MakeButton(CamText("TX %1", cam), QStringLiteral("SendBut(%1)").arg(cam),
                            QStringLiteral("Parse And Send The TX String"), frame);
    connect(send, &QPushButton::clicked, this, [this, cam] { SendBut_Click(cam); });

    rx_[c] = MakeLabel(QStringLiteral("Incoming"), QStringLiteral("RXLabel(%1)").arg(cam), frame);
    rx_[c]->setFont(ListFont());
    rx_[c]->setTextInteractionFlags(Qt::TextSelectableByMouse);
    rx_[c]->setWordWrap(true);
    rx_[c]->setFrameShape(QFrame::StyledPanel);
    // Room for two text lines plus 6 pixels of frame.
    rx_[c]->setMinimumHeight(rx_[c]->fontMetrics().height() * 2 + 6);
    rx_[c]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    rx_[c]->setAccessibleName(CamText("Camera %1 answer", cam));

    grid->addWidget(load, 0, 0);
    grid->addWidget(combo_[c], 0, 1);
    grid->addWidget(label26_[c], 0, 2, 1, 2);
    grid->addWidget(tx_[c], 1, 0, 1, 3);
    grid->addWidget(send, 1, 3);
    grid->addWidget(buildFormat(cam, frame), 2, 0, 1, 4);
    grid->addWidget(rx_[c], 3, 0, 1, 4);
    grid->setColumnStretch(2, 1);
    return frame;
}

QWidget* CameraPage::buildFormat(int cam, QWidget* parent) {
    const auto c = static_cast<std::size_t>(cam);
    auto* w = new QWidget(parent);
    auto* row = new QHBoxLayout(w);
    row->setContentsMargins(0, 0, 0, 0);
    auto* format = MakeFrame(QString(), QStringLiteral("FormatFrame1(%1)").arg(cam), w);
    auto* formatRow = new QHBoxLayout(format);
    formatRow->setContentsMargins(6, 2, 6, 2);
    hex_[c] = MakeOption(
        QStringLiteral("Hex"), QStringLiteral("HexOp1(%1)").arg(cam),
        QStringLiteral(
            "Data In The TX Box Will Be Parsed and Sent As Two Character Per Byte Hex Data"),
        format);
    // Checked before the toggled connection below, so no hexChanged is sent; MainWindow reads the
    // start state through hexSelected.
    hex_[c]->setChecked(true);
    ascii_[c] = MakeOption(
        QStringLiteral("ASCII"), QStringLiteral("AscOp1(%1)").arg(cam),
        QStringLiteral("Data In The TX Box Will Be Parsed and Sent As ASCII (Text) Data"), format);
    // The group makes Hex and ASCII exclusive.
    auto* group = new QButtonGroup(format);
    group->addButton(hex_[c]);
    group->addButton(ascii_[c]);
    formatRow->addWidget(hex_[c]);
    formatRow->addWidget(ascii_[c]);
    cr_[c] = new QCheckBox(QStringLiteral("CR"), w);
    cr_[c]->setObjectName(QStringLiteral("CRCheck(%1)").arg(cam));
    cr_[c]->setToolTip(QStringLiteral("Append A Carriage Return To A Transmitted ASCII Command"));
    // A CR only goes with ASCII.
    connect(hex_[c], &QRadioButton::toggled, this, [this, cam, c](bool on) {
        // toggled fires on both buttons' changes, so choosing ASCII emits hexChanged(cam, false)
        // and choosing Hex clears CR.
        if (on) cr_[c]->setChecked(false);
        emit hexChanged(cam, on);
    });
    connect(cr_[c], &QCheckBox::clicked, this, [this, c] {
        // A CR click while Hex is selected is undone at once.
        if (hex_[c]->isChecked()) cr_[c]->setChecked(false);
    });
    row->addWidget(format);
    row->addWidget(cr_[c]);
    row->addStretch();
    return w;
}

QWidget* CameraPage::makeSpin(const QString& name, const QString& tip, const QString& what,
                              std::function<void(bool up)> step, QWidget* parent) {
    auto* w = new QWidget(parent);
    w->setObjectName(name);
    auto* box = new QVBoxLayout(w);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    // Two stacked buttons, up first, then down.
    for (const bool up : {true, false}) {
        auto* b = new QToolButton(w);
        b->setObjectName(name + (up ? QStringLiteral("Up") : QStringLiteral("Down")));
        b->setArrowType(up ? Qt::UpArrow : Qt::DownArrow);
        // Holding a button repeats clicked, so the value keeps stepping.
        b->setAutoRepeat(true);
        b->setToolTip(tip);
        b->setAccessibleName(what + (up ? QStringLiteral(" up") : QStringLiteral(" down")));
        b->setFixedHeight(b->fontMetrics().height());
        // Each button calls the same step function with its own direction.
        connect(b, &QToolButton::clicked, this, [step, up] { step(up); });
        box->addWidget(b);
    }
    return w;
}

QWidget* CameraPage::buildConfigFrame() {
    auto* frame =
        MakeFrame(QStringLiteral("Camera Config"), QStringLiteral("CamConfigFrame"), this);
    auto* col = new QVBoxLayout(frame);
    auto* getLine = MakeButton(QStringLiteral("Get Baud/Level"), QStringLiteral("GetCamBut"),
                               QStringLiteral("Get Camera Serial Comm Settings"), frame);
    auto* setLine =
        MakeButton(QStringLiteral("Set Baud/Level"), QStringLiteral("SetCamBut"), QString(), frame);
    // The Get and Set buttons call the model directly; the labels update when the model signals.
    connect(getLine, &QPushButton::clicked, &config_, &camera::CameraConfig::GetLine);
    connect(setLine, &QPushButton::clicked, &config_, &camera::CameraConfig::SetLine);
    auto* getTo = MakeButton(
        QStringLiteral("Get Cam TO"), QStringLiteral("GetCamTOBut"),
        QStringLiteral("Get Camera Timeout in mS for Assumed Completed Camera Response"), frame);
    auto* setTo =
        MakeButton(QStringLiteral("Set Cam TO"), QStringLiteral("SetCamTOBut"), QString(), frame);
    connect(getTo, &QPushButton::clicked, &config_, &camera::CameraConfig::GetTimeout);
    connect(setTo, &QPushButton::clicked, &config_, &camera::CameraConfig::SetTimeout);

    col->addWidget(getLine);
    col->addWidget(setLine);
    col->addWidget(buildLineGrid(frame));
    col->addWidget(getTo);
    col->addWidget(setTo);
    col->addWidget(buildTimeoutGrid(frame));
    col->addWidget(buildOutputGrid(frame));
    col->addStretch();
    return frame;
}

QWidget* CameraPage::buildLineGrid(QWidget* parent) {
    auto* w = new QWidget(parent);
    auto* grid = new QGridLayout(w);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(Heading(QStringLiteral("1"), w), 0, 1);
    grid->addWidget(Heading(QStringLiteral("2"), w), 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Baud"), w), 1, 0);
    grid->addWidget(new QLabel(QStringLiteral("Level"), w), 2, 0);
    for (int cam = 0; cam < 2; ++cam) {
        const auto c = static_cast<std::size_t>(cam);
        // Flat buttons styled as labels: a click steps the value in the model, and showLine
        // redraws the text on lineChanged.
        baud_[c] = MakeClickLabel(
            CamText("BaudLabel%1", cam),
            CamText("Click to Change Cam %1 Baud Rate Then Press Set Button", cam), w);
        level_[c] =
            MakeClickLabel(CamText("LevelLabel%1", cam),
                           CamText("Click to Change Cam %1 Level Then Press Set Button", cam), w);
        connect(baud_[c], &QPushButton::clicked, this,
                [this, cam] { config_.BaudLabel_Click(cam); });
        connect(level_[c], &QPushButton::clicked, this,
                [this, cam] { config_.LevelLabel_Click(cam); });
        grid->addWidget(baud_[c], 1, cam + 1);
        grid->addWidget(level_[c], 2, cam + 1);
    }
    return w;
}

QWidget* CameraPage::buildTimeoutGrid(QWidget* parent) {
    auto* w = new QWidget(parent);
    auto* grid = new QGridLayout(w);
    grid->setContentsMargins(0, 0, 0, 0);
    for (int cam = 0; cam < 2; ++cam) {
        const auto c = static_cast<std::size_t>(cam);
        grid->addWidget(new QLabel(QString::number(cam + 1), w), cam, 0);
        grid->addWidget(makeSpin(
                            QStringLiteral("CamTOSpin(%1)").arg(cam), QString(),
                            CamText("Camera %1 time-out", cam),
                            [this, cam](bool up) { config_.CamTOSpin(cam, up); }, w),
                        cam, 1);
        toLabel_[c] = MakeLabel(QStringLiteral("0"), QStringLiteral("CamTOLabel(%1)").arg(cam), w);
        toLabel_[c]->setAccessibleName(CamText("Camera %1 time-out", cam));
        toLabel_[c]->setMinimumWidth(
            toLabel_[c]->fontMetrics().horizontalAdvance(QStringLiteral("900ms ")));
        grid->addWidget(toLabel_[c], cam, 2);
    }
    grid->setColumnStretch(3, 1);
    return w;
}

// Columns are the cameras; camera 2's boxes carry the row captions.
QWidget* CameraPage::buildOutputGrid(QWidget* parent) {
    auto* w = new QWidget(parent);
    auto* grid = new QGridLayout(w);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(Heading(QStringLiteral("1"), w), 0, 0);
    grid->addWidget(Heading(QStringLiteral("2"), w), 0, 1, Qt::AlignLeft);
    for (int cam = 0; cam < 2; ++cam) {
        auto* box = new QCheckBox(cam == 1 ? QStringLiteral("Power On") : QString(), w);
        box->setObjectName(QStringLiteral("CamPwrCheck(%1)").arg(cam));
        box->setAccessibleName(CamText("Camera %1 Power On", cam));
        grid->addWidget(box, 1, cam);
        power_[static_cast<std::size_t>(cam)] = box;
    }
    for (int i = 0; i < 4; ++i) {
        // i / 2 gives the camera and i % 2 the aux number: i = 3 is camera 2, Aux 2, in grid row
        // 3.
        const int cam = i / 2;
        const QString caption = QStringLiteral("Aux %1").arg(i % 2 + 1);
        auto* box = new QCheckBox(cam == 1 ? caption : QString(), w);
        box->setObjectName(QStringLiteral("AuxCheck(%1)").arg(i));
        box->setAccessibleName(CamText("Camera %1 ", cam) + caption);
        // All four boxes share one slot, which rebuilds the whole bit mask.
        connect(box, &QCheckBox::clicked, this, &CameraPage::auxClicked);
        grid->addWidget(box, 2 + i % 2, cam);
        auxCheck_[static_cast<std::size_t>(i)] = box;
    }
    grid->setColumnStretch(2, 1);
    return w;
}

QWidget* CameraPage::buildLensFrame() {
    auto* frame =
        MakeFrame(QStringLiteral("Lens Configuration"), QStringLiteral("LensFrame"), this);
    auto* col = new QVBoxLayout(frame);
    auto* boxes = new QGridLayout;
    boxes->addWidget(Heading(QStringLiteral("1"), frame), 0, 0);
    boxes->addWidget(Heading(QStringLiteral("2"), frame), 0, 1, Qt::AlignLeft);
    int row = 1;
    for (const auto& [bit, caption] : kLensRows) {
        for (int cam = 0; cam < 2; ++cam) {
            // Only the camera 2 column carries captions; camera 1's boxes are named only for
            // screen readers.
            auto* box = new QCheckBox(cam == 1 ? QString::fromLatin1(caption) : QString(), frame);
            box->setObjectName(CamText("Lens%1Check", cam) + QStringLiteral("(%1)").arg(bit));
            box->setToolTip(cam == 0
                                ? QStringLiteral("Click To Set Or Clear Then Press Set")
                                : QStringLiteral("Click To Set Or Clear For Cam 2 Then Press Set"));
            box->setAccessibleName(CamText("Camera %1 ", cam) + QString::fromLatin1(caption));
            // toggled also fires when showLens sets the boxes, not only on a click.
            connect(box, &QCheckBox::toggled, this,
                    [this, cam, b = bit](bool on) { config_.LensCheck_Click(cam, b, on); });
            boxes->addWidget(box, row, cam);
            // Indexed by the flag's bit number, so the inner index runs 1 to 6 as in kLensRows.
            lensCheck_[static_cast<std::size_t>(cam)][static_cast<std::size_t>(bit)] = box;
        }
        ++row;
    }
    col->addLayout(boxes);
    col->addWidget(buildMinSpeedRow(0, frame));
    col->addWidget(buildMinSpeedRow(1, frame));
    auto* set = MakeButton(QStringLiteral("Set Lens Config"), QStringLiteral("SetLensBut"),
                           QStringLiteral("Set The CUrrent Lens Configuration"), frame);
    auto* get = MakeButton(QStringLiteral("Get Lens Config"), QStringLiteral("GetLensBut"),
                           QStringLiteral("Get The CUrrent Lens Configuration"), frame);
    connect(set, &QPushButton::clicked, &config_, &camera::CameraConfig::SetLens);
    connect(get, &QPushButton::clicked, &config_, &camera::CameraConfig::GetLens);
    col->addWidget(set);
    col->addWidget(get);
    col->addStretch();
    return frame;
}

// Row 0: zoom minimum speeds, row 1: focus minimum speeds, one spin and label per camera.
QWidget* CameraPage::buildMinSpeedRow(int row, QWidget* parent) {
    const bool zoom = row == 0;
    // Row 0 is zoom, any other row focus.
    const MinSpeed which = zoom ? MinSpeed::Zoom : MinSpeed::Focus;
    auto* w = new QWidget(parent);
    auto* grid = new QGridLayout(w);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(MakeLabel(zoom ? QStringLiteral("Zoom Min") : QStringLiteral("Focus Min"),
                              QStringLiteral("Label24(%1)").arg(row), w),
                    0, 0, 1, 4);
    for (int cam = 0; cam < 2; ++cam) {
        const QString base = zoom ? QStringLiteral("ZoomMin") : QStringLiteral("FocusMin");
        const QString tip = CamText(
            zoom ? "Click to Increase or Decrease Cam %1 Zoom Minimum Speed Then Press Set"
                 : "Click to Increase or Decrease Cam %1 Focus Minimum Speed Then Press Set",
            cam);
        auto* label =
            MakeLabel(QStringLiteral("0"), base + QStringLiteral("Label(%1)").arg(cam), w);
        label->setAccessibleName(CamText("Camera %1 ", cam) + (zoom ? "zoom" : "focus") +
                                 QStringLiteral(" minimum speed"));
        label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QStringLiteral("255 ")));
        auto step = [this, cam, which](bool up) {
            config_.MinSpin(cam, which, up);
            // The labels are redrawn from the model after every step.
            showMinSpeeds();
        };
        grid->addWidget(makeSpin(base + QStringLiteral("Spin(%1)").arg(cam), tip,
                                 label->accessibleName(), step, w),
                        1, cam * 2);
        grid->addWidget(label, 1, cam * 2 + 1);
        (zoom ? zoomMinLabel_ : focusMinLabel_)[static_cast<std::size_t>(cam)] = label;
    }
    grid->setColumnStretch(4, 1);
    return w;
}

bool CameraPage::hexSelected(int cam) const {
    return at(hex_, cam)->isChecked();
}

bool CameraPage::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonDblClick) {
        for (QLineEdit* box : tx_) {
            // The double-click clears the box and is then passed on as usual.
            if (watched == box) box->clear();  // TXBox_DblClick
        }
    }
    return QWidget::eventFilter(watched, event);
}

void CameraPage::SendBut_Click(int cam) {
    // Any camera number other than 1 maps to camera 1's widgets, index 0.
    const auto c = static_cast<std::size_t>(cam == 1 ? 1 : 0);
    const bool cr = cr_[c]->isChecked();
    const auto parsed = camera::ParseTx(tx_[c]->text(), hex_[c]->isChecked(), cr);
    // A parse error shows its own title and text and sends nothing.
    if (const auto* error = std::get_if<camera::TxError>(&parsed)) {
        MessageBoxes::warning(this, {error->title, error->text});
        return;
    }
    const auto& tx = std::get<camera::ParsedTx>(parsed);
    // The box is rewritten with the parser's version of the text before sending.
    tx_[c]->setText(tx.shown);
    // The CR flag goes with the bytes to the pass-through send.
    camera::SendPassThrough(session_.core(), static_cast<int>(c), tx.bytes, cr);
}

void CameraPage::CamTypeBut_Click(int cam) {
    // Lists the control-list files found in the data directories, then redraws the combo.
    ccl_[cam == 1 ? 1 : 0].ListFiles(dataDirs_);
    showCcl(cam);
}

void CameraPage::CamTypeCombo_Click(int cam, int position) {
    const auto c = static_cast<std::size_t>(cam == 1 ? 1 : 0);
    // When the choice yields no command the box's entries may have changed, so the combo is
    // redrawn from it.
    const auto command = ccl_[c].Choose(position);
    if (!command) {
        showCcl(cam);
        return;
    }
    (command->hex() ? hex_[c] : ascii_[c])->setChecked(true);
    tx_[c]->setText(QString::fromLatin1(command->command.data(),
                                        static_cast<qsizetype>(command->command.size())));
}

void CameraPage::showCcl(int cam) {
    const auto c = static_cast<std::size_t>(cam == 1 ? 1 : 0);
    const camera::CclBox& box = ccl_[c];
    combo_[c]->clear();
    combo_[c]->addItems(box.entries());
    // After clear and addItems the current index is the first entry, or -1 when there are none; in
    // file mode no entry is selected.
    combo_[c]->setCurrentIndex(box.fileMode() ? -1 : combo_[c]->currentIndex());
    combo_[c]->setEnabled(box.enabled());
    label26_[c]->setText(box.label());
}

void CameraPage::showLine() {
    for (std::size_t c = 0; c < 2; ++c) {
        baud_[c]->setText(camera::BaudCaption(config_.CamComm[c]));
        level_[c]->setText(camera::LevelCaption(config_.CamComm[c]));
    }
}

void CameraPage::showTimeouts() {
    for (int cam = 0; cam < 2; ++cam)
        toLabel_[static_cast<std::size_t>(cam)]->setText(config_.timeoutCaption(cam));
}

// Runs with the gate closed: ticking the boxes changes nothing more.
void CameraPage::showLens() {
    for (std::size_t c = 0; c < 2; ++c) {
        for (const auto& [bit, caption] : kLensRows) {
            // Bit n of the camera's flags sets the row for bit n: flags 72 (bits 6 and 3) tick
            // Zoom En and Focus En.
            lensCheck_[c][static_cast<std::size_t>(bit)]->setChecked(
                (config_.lens.LensFlags[c] >> bit) & 1);
        }
    }
    showMinSpeeds();
}

void CameraPage::showMinSpeeds() {
    for (int cam = 0; cam < 2; ++cam) {
        const auto c = static_cast<std::size_t>(cam);
        zoomMinLabel_[c]->setText(QString::number(config_.minSpeed(cam, MinSpeed::Zoom)));
        focusMinLabel_[c]->setText(QString::number(config_.minSpeed(cam, MinSpeed::Focus)));
    }
}

// Set from a reply: the model sends whatever goes back to the unit.
void CameraPage::showAux(std::uint8_t bits) {
    // Bit i drives box i: bits 5 (binary 101) tick boxes 0 and 2, Aux 1 for camera 1 and Aux 1 for
    // camera 2.
    for (std::size_t i = 0; i < 4; ++i) auxCheck_[i]->setChecked((bits >> i) & 1);
}

void CameraPage::auxClicked() {
    // The reverse of showAux: box i sets bit i.
    std::uint8_t bits = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        if (auxCheck_[i]->isChecked()) bits = static_cast<std::uint8_t>(bits | (1u << i));
    }
    // With the gate closed nothing is sent; the boxes go back to what the console holds.
    if (!config_.AuxCheck_Click(bits) && !session_.core().gate().isOpen()) showAux(config_.aux());
}

void CameraPage::showCurrency(std::uint8_t code, bool current) {
    // Codes that match none of these leave the list empty, so nothing is marked.
    std::vector<QWidget*> shown;
    if (code == camera::kCameraLineCode) shown = {baud_[0], baud_[1], level_[0], level_[1]};
    if (code == camera::kCameraTimeoutCode) shown = {toLabel_[0], toLabel_[1]};
    if (code == camera::kLensCode)
        shown = {zoomMinLabel_[0], zoomMinLabel_[1], focusMinLabel_[0], focusMinLabel_[1]};
    if (code == camera::kAuxCode) shown = {auxCheck_.begin(), auxCheck_.end()};
    for (QWidget* w : shown) ShowCurrency(w, current);
}

}  // namespace ptc::ui
