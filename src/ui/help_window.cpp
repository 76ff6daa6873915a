/*
 * Reads an RTF help file into a help::Document and renders it into a QTextDocument shown in one
 * HelpBox window. ReadHelpFile rejects files that will not open, are over the size cap or fail
 * mid-read, then hands the bytes to help::ReadRtf. RenderHelp walks paragraphs and their runs,
 * turning each paragraph format into a QTextBlockFormat and each run format into a
 * QTextCharFormat, with twips converted to pixels. HelpBox holds a QTextBrowser. showDocument
 * re-renders, scrolls to the top, retitles and brings the window forward, while Close or Escape
 * only hides it so it can be shown again.
 */
#include "ui/help_window.h"

#include <QFile>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QShortcut>
#include <QTextBlockFormat>
#include <QTextBrowser>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

#include "help/rtf_reader.h"
#include "ui/pages/page.h"

namespace ptc::ui {

namespace {

// A help text is a few tens of kilobytes; a file far larger is not one.
constexpr qint64 kMaxHelpBytes = 16 * 1024 * 1024;

// RTF measures in twips; the document lays out in pixels of 1/96 inch.
qreal Pixels(int twips) {
    // An inch is 1440 twips and 96 pixels, so 15 twips make a pixel: 720 twips (half an inch)
    // gives 48 pixels.
    return twips / 15.0;
}

Qt::Alignment AlignmentOf(help::Align align) {
    switch (align) {
        case help::Align::Center:
            return Qt::AlignHCenter;
        case help::Align::Right:
            return Qt::AlignRight;
        case help::Align::Justify:
            return Qt::AlignJustify;
        case help::Align::Left:
            break;
    }
    // Left, and any value the switch does not name, falls through to left alignment.
    return Qt::AlignLeft;
}

QTextBlockFormat BlockFormat(const help::ParaFormat& p) {
    QTextBlockFormat f;
    f.setAlignment(AlignmentOf(p.align));
    f.setLeftMargin(Pixels(p.leftIndent));
    f.setTextIndent(Pixels(p.firstIndent));
    f.setTopMargin(Pixels(p.spaceBefore));
    f.setBottomMargin(Pixels(p.spaceAfter));
    // A hanging first line ("bullet, tab, text") tabs to the paragraph's indent;
    // the layout counts tab positions from where the first line starts.
    if (p.firstIndent < 0) {
        // Worked case: leftIndent 720 and firstIndent -360 give a 48 px margin and a -24 px
        // indent, so the first line starts at 24 px; a tab 24 px on lands at 48 px, level with the
        // rest of the paragraph.
        f.setTabPositions({QTextOption::Tab(Pixels(-p.firstIndent), QTextOption::LeftTab)});
    }
    return f;
}

QTextCharFormat CharFormat(const help::CharFormat& c) {
    QTextCharFormat f;
    f.setFontWeight(c.bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(c.italic);
    f.setFontUnderline(c.underline);
    // RTF sizes are in half points, so 24 becomes 12 pt.
    f.setFontPointSize(c.halfPoints / 2.0);
    if (c.fixedPitch) {
        // Fixed-pitch runs take the list font's family, and the fixed-pitch flag steers font
        // matching if that family is unavailable.
        f.setFontFamilies({ListFont().family()});
        f.setFontFixedPitch(true);
    }
    // Runs without their own colour keep the document's default foreground.
    if (c.color) f.setForeground(QColor(c.color->r, c.color->g, c.color->b));
    return f;
}

}  // namespace

std::optional<help::Document> ReadHelpFile(const QString& path) {
    QFile file(path);
    // The size is checked before readAll, so an oversized file is never loaded into memory.
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxHelpBytes) return std::nullopt;
    const QByteArray bytes = file.readAll();
    // A read that stops partway gives no document rather than parsing truncated text.
    if (file.error() != QFileDevice::NoError) return std::nullopt;
    return help::ReadRtf(
        std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

void RenderHelp(const help::Document& doc, QTextDocument& out) {
    // An empty paragraph list leaves the document cleared and empty.
    out.clear();
    QTextCursor cursor(&out);
    bool first = true;
    for (const help::Paragraph& p : doc.paragraphs) {
        // The cleared document already holds one block, so the first paragraph formats it;
        // inserting a block for it would leave an empty first line.
        if (first) {
            cursor.setBlockFormat(BlockFormat(p.format));
            first = false;
        } else {
            cursor.insertBlock(BlockFormat(p.format));
        }
        for (const help::Run& run : p.runs) {
            cursor.insertText(QString::fromStdString(run.text), CharFormat(run.format));
        }
    }
}

// Qt::Window makes it a top-level window even when given a parent.
HelpBox::HelpBox(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("HelpBox"));
    setWindowTitle(QStringLiteral("Camera Control And Configuration"));
    richTextBox1_ = new QTextBrowser(this);
    richTextBox1_->setObjectName(QStringLiteral("RichTextBox1"));
    richTextBox1_->setAccessibleName(QStringLiteral("Help text"));
    // Clicking a link does not navigate away from the rendered document.
    richTextBox1_->setOpenLinks(false);
    // Placeholder text until the first showDocument replaces it.
    richTextBox1_->setPlainText(QStringLiteral("RichTextBox1"));
    auto* close = MakeButton(QStringLiteral("Close"), QStringLiteral("Command1"),
                             QStringLiteral("Close The Help Window"), this);
    connect(close, &QPushButton::clicked, this, &HelpBox::Command1_Click);
    // Escape (the platform Cancel key) does the same as Close.
    auto* escape = new QShortcut(QKeySequence::Cancel, this);
    connect(escape, &QShortcut::activated, this, &HelpBox::Command1_Click);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(richTextBox1_, 1);
    layout->addLayout(buttons);
    const QFontMetrics m = fontMetrics();
    // Sized in character units, 90 average characters by 40 lines, so it follows the font.
    resize(m.averageCharWidth() * 90, m.lineSpacing() * 40);
}

void HelpBox::showDocument(const help::Document& doc, const QString& caption) {
    RenderHelp(doc, *richTextBox1_->document());
    // A newly shown document starts at the top, not where the previous one was scrolled.
    richTextBox1_->moveCursor(QTextCursor::Start);
    setWindowTitle(caption);
    // show, raise and activate together bring forward a window that is already open but covered.
    show();
    raise();
    activateWindow();
}

void HelpBox::Command1_Click() {
    // Hidden, not closed or deleted, so the pointer held by the main window stays valid and the
    // content is kept.
    hide();
}

}  // namespace ptc::ui
