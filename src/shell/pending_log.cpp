/*
 * Keeps an ordered list of the calls made to named stubs and answers queries over it. The valid
 * names sit in one process-wide set that the PendingStub constructor fills. Recording, hooking and
 * querying by name check against that set first and abort on an unknown name.
 */
#include "shell/pending_log.h"

#include <QSet>
#include <QtGlobal>

namespace ozlet {

namespace {

// The set is built on first use, so stubs defined as statics in other source files can register
// during start-up in whatever order those files initialise.
QSet<QString>& stubRegister() {
    static QSet<QString> names;
    return names;
}

void requireStub(const QString& name) {
    if (!PendingStub::isRegistered(name))
        qFatal("pending log: \"%s\" is not a registered stub; if the operation is real now, "
               "test its effect instead of its call",
               qPrintable(name));
}

} // namespace

PendingStub::PendingStub(const char* name) {
    stubRegister().insert(QString::fromLatin1(name));
}

bool PendingStub::isRegistered(const QString& name) {
    return stubRegister().contains(name);
}

// The call is appended before the hook runs, so a hook that queries the log already finds it
// there.
void PendingLog::record(const QString& name, const QStringList& args) {
    requireStub(name);
    m_calls.append({name, args});
    const Hook hook = m_hooks.value(name); // a copy: the hook may replace itself
    if (hook)
        hook(args);
}

void PendingLog::onCall(const QString& name, Hook hook) {
    requireStub(name);
    m_hooks.insert(name, std::move(hook));
}

QStringList PendingLog::names() const {
    QStringList out;
    for (const auto& c : m_calls)
        out.append(c.name);
    return out;
}

QList<PendingCall> PendingLog::calls(const QString& name) const {
    requireStub(name);
    QList<PendingCall> out;
    for (const auto& c : m_calls) {
        if (c.name == name)
            out.append(c);
    }
    return out;
}

// Counting goes through calls(name), so an unregistered name aborts instead of giving 0.
int PendingLog::count(const QString& name) const {
    return int(calls(name).size());
}

int PendingLog::indexOf(const QString& name) const {
    requireStub(name);
    for (int i = 0; i < m_calls.size(); ++i) {
        if (m_calls[i].name == name)
            return i;
    }
    return -1;
}

// With calls A, B, A, C and among {A, C} the result is A, A, C: log order, repeats kept.
QList<PendingCall> PendingLog::calls(const QStringList& among) const {
    for (const QString& name : among)
        requireStub(name);
    QList<PendingCall> out;
    for (const auto& c : m_calls) {
        if (among.contains(c.name))
            out.append(c);
    }
    return out;
}

QStringList PendingLog::names(const QStringList& among) const {
    QStringList out;
    for (const auto& c : calls(among))
        out.append(c.name);
    return out;
}

} // namespace ozlet
