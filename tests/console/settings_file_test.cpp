// The settings file: creation, fallbacks, no truncation, unwritable folders.
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "console/settings_file.h"

using namespace ptc::console;

namespace {

// Returns an empty array when the file can't be opened, so comparing against expected bytes also
// fails when the file was never created.
QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void WriteRaw(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

}  // namespace

class SettingsFileTest : public QObject {
    Q_OBJECT
  private slots:
    void missingFileIsCreatedWithDefaults();
    void fallbacks_data();
    void fallbacks();
    void writeKeepsLaterBytes();
    void unwritableFolderKeepsSelection();
    void captionAndMenus();
};

void SettingsFileTest::missingFileIsCreatedWithDefaults() {
    QTemporaryDir dir;
    // The file sits in a subfolder that doesn't exist yet, so Load must create the folder as well
    // as the file.
    SettingsFile file(dir.filePath(QStringLiteral("sub/TAVIR.BIN")));
    const auto loaded = file.Load();
    QVERIFY(!loaded.problem);
    QCOMPARE(loaded.settings.PortNumber, std::int16_t{1});
    QCOMPARE(loaded.settings.BaudRate, 9600);
    // Six bytes: PortNumber 1 as a little-endian int16 (01 00), then BaudRate 9600 = 0x2580 as a
    // little-endian int32 (80 25 00 00).
    QCOMPARE(ReadAll(file.path()), QByteArray::fromHex("010080250000"));
}

void SettingsFileTest::fallbacks_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("port");
    QTest::addColumn<int>("baud");
    // Each row holds raw file bytes and the values Load should report: 00 e1 00 00 reads as 57600,
    // a port of 9 or a negative port falls back to 1 and speed 0 to 9600, 100000 is kept though
    // the menu lacks it, and a two-byte file keeps its port with the default speed.
    QTest::newRow("COM3 at 57600") << QByteArray::fromHex("030000e10000") << 3 << 57600;
    QTest::newRow("port 9, speed 0") << QByteArray::fromHex("090000000000") << 1 << 9600;
    QTest::newRow("negative port") << QByteArray::fromHex("ffff80250000") << 1 << 9600;
    QTest::newRow("speed no menu offers") << QByteArray::fromHex("0200a0860100") << 2 << 100000;
    QTest::newRow("short file") << QByteArray::fromHex("0400") << 4 << 9600;
    QTest::newRow("empty file") << QByteArray() << 1 << 9600;
}

void SettingsFileTest::fallbacks() {
    QFETCH(QByteArray, content);
    QFETCH(int, port);
    QFETCH(int, baud);
    QTemporaryDir dir;
    SettingsFile file(dir.filePath(QStringLiteral("TAVIR.BIN")));
    WriteRaw(file.path(), content);
    const auto loaded = file.Load();
    QCOMPARE(int(loaded.settings.PortNumber), port);
    QCOMPARE(loaded.settings.BaudRate, baud);
    QCOMPARE(ReadAll(file.path()), content);  // loading never rewrites
}

void SettingsFileTest::writeKeepsLaterBytes() {
    QTemporaryDir dir;
    SettingsFile file(dir.filePath(QStringLiteral("TAVIR.BIN")));
    // Eight bytes, two past the settings, which Write must leave in place rather than truncate.
    WriteRaw(file.path(), QByteArray::fromHex("0100802500004142"));
    QVERIFY(!file.Write({3, 57600}));
    QCOMPARE(ReadAll(file.path()), QByteArray::fromHex("030000e100004142"));
}

void SettingsFileTest::unwritableFolderKeepsSelection() {
    // A plain file where the folder should be: no one, not even root, can create it.
    QTemporaryDir dir;
    WriteRaw(dir.filePath(QStringLiteral("blocker")), "x");
    SettingsFile file(dir.filePath(QStringLiteral("blocker/TAVIR.BIN")));
    const auto loaded = file.Load();
    QVERIFY(loaded.problem);
    QCOMPARE(loaded.settings.PortNumber, std::int16_t{1});
    QVERIFY(loaded.problem->contains(file.path()));
    // Write returns an engaged optional when it fails and an empty one on success.
    QVERIFY(file.Write({5, 19200}).has_value());
}

void SettingsFileTest::captionAndMenus() {
    QCOMPARE(
        WindowCaption({1, 9600}, QStringLiteral(" Offline")),
        QStringLiteral("Dual Camera Remote Control Emulator Ver 1.00 Using COM1 At 9600 Offline"));
    // 57600 is at index 5 of the speed menu; a speed not on it gives -1.
    QCOMPARE(SpeedMenuIndex(57600), 5);
    QCOMPARE(SpeedMenuIndex(100000), -1);
}

QTEST_MAIN(SettingsFileTest)
#include "settings_file_test.moc"
