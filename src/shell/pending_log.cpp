#include "shell/pending_log.h"

namespace ozlet {

int PendingLog::count(const QString& name) const
{
    int n = 0;
    for (const auto& c : m_calls)
        n += c.name == name ? 1 : 0;
    return n;
}

QStringList PendingLog::names() const
{
    QStringList out;
    for (const auto& c : m_calls)
        out.append(c.name);
    return out;
}

} // namespace ozlet
