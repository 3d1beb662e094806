#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace ozlet {

// Operations that are declared but not built yet record their calls here, so a caller's test
// can show that it reached its neighbour. Each such stub registers its name beside its
// definition (OZLET_PENDING_STUB). Asking the log about, or hooking, a name that is no
// registered stub aborts at once: a test that leaned on a stub fails loudly when the real
// operation lands, and moves to the real effect.
struct PendingCall {
    QString name;
    QStringList args;
};

// A stub's name in the register; made once per stub by OZLET_PENDING_STUB.
class PendingStub {
public:
    explicit PendingStub(const char* name);
    static bool isRegistered(const QString& name);
};

#define OZLET_PENDING_STUB(name)                                                                   \
    [[maybe_unused]] static const ::ozlet::PendingStub pendingStub_##name(#name)

class PendingLog {
public:
    using Hook = std::function<void(const QStringList& args)>;

    void record(const QString& name, const QStringList& args = {});
    // A test stands in for a neighbour that is not built yet (a routing it would do, flags it
    // would clear): the hook runs after each recorded call of that name.
    void onCall(const QString& name, Hook hook);

    // Every call so far, oldest first (only registered stubs ever record).
    const QList<PendingCall>& calls() const { return m_calls; }
    QStringList names() const;
    // The calls of one stub, oldest first, and how many there were.
    QList<PendingCall> calls(const QString& name) const;
    int count(const QString& name) const;
    // Where the stub's first call stands in calls(); -1 when it was not called.
    int indexOf(const QString& name) const;
    // The calls to any of the given stubs, oldest first, and their names.
    QList<PendingCall> calls(const QStringList& among) const;
    QStringList names(const QStringList& among) const;
    void clear() { m_calls.clear(); }

private:
    QList<PendingCall> m_calls;
    QHash<QString, Hook> m_hooks;
};

} // namespace ozlet
