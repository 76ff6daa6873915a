// Reading back the analyzer text of a request frame in tests.
#pragma once

#include <QString>
#include <QStringList>

namespace ptc::testing {

// The frame's bytes as two-digit groups, escapes removed ("1B 02" reads as "02",
// "1B 1B" as "1B"): [0] start, [1] address, [2] command code, ...
inline QStringList FrameBytes(const QString& text) {
    QStringList out;
    const QStringList groups = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < groups.size(); ++i) {
        if (groups[i] == QLatin1String("1B") && i + 1 < groups.size()) ++i;
        out << groups[i];
    }
    return out;
}

}  // namespace ptc::testing
