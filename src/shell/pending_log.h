#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace ozlet {

// Operations that are declared but not built yet record their calls here, so a caller's test
// can show that it reached its neighbour.
struct PendingCall {
    QString name;
    QStringList args;
};

class PendingLog {
public:
    void record(const QString& name, const QStringList& args = {}) { m_calls.append({name, args}); }
    const QList<PendingCall>& calls() const { return m_calls; }
    int count(const QString& name) const;
    QStringList names() const;
    void clear() { m_calls.clear(); }

private:
    QList<PendingCall> m_calls;
};

} // namespace ozlet
