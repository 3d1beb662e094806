#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace ozlet {

// Operations that are declared but not built yet record their calls here, so a caller's test
// can show that it reached its neighbour.
struct PendingCall {
    QString name;
    QStringList args;
};

class PendingLog {
public:
    using Hook = std::function<void(const QStringList& args)>;

    void record(const QString& name, const QStringList& args = {}) {
        m_calls.append({name, args});
        const Hook hook = m_hooks.value(name); // a copy: the hook may replace itself
        if (hook)
            hook(args);
    }
    // A test stands in for a neighbour that is not built yet (a routing it would do, flags it
    // would clear): the hook runs after each recorded call of that name.
    void onCall(const QString& name, Hook hook) { m_hooks.insert(name, std::move(hook)); }
    const QList<PendingCall>& calls() const { return m_calls; }
    int count(const QString& name) const;
    QStringList names() const;
    void clear() { m_calls.clear(); }

private:
    QList<PendingCall> m_calls;
    QHash<QString, Hook> m_hooks;
};

} // namespace ozlet
