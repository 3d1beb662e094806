#pragma once

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <optional>

namespace ozlet {

// The offsets from UTC of local hours, each found once while a long list is read: asking the
// system for every date of ten thousand contacts costs more than the rest of the list. An hour
// in which the clocks change has no single offset and is read the slow way.
class LocalHourOffsets {
public:
    std::optional<int> offsetOf(const QDate& date, int hour);

private:
    QHash<qint64, std::optional<int>> m_byHour;
};

// timestampToRelative(now, text) for now given in ms since the epoch (worked out once for a whole
// list), with the common "yyyy-MM-dd hh:mm:ss" local form read through the offsets kept.
QString timestampToRelative(qint64 nowMs, const QString& text, LocalHourOffsets& offsets);

} // namespace ozlet
