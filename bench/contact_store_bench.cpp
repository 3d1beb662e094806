// The contact list and the presence merge at 10,000 contacts, in milliseconds per answer. The
// baseline reads the same answers with QXmlStreamReader and copies every attribute out: what
// any client has to spend before it can keep a single record.
#include <QApplication>
#include <QDateTime>
#include <QXmlStreamReader>
#include <benchmark/benchmark.h>

#include "contacts/contact_store.h"
#include "contacts/presence.h"
#include "model/contact_fields.h"
#include "shell/app_state.h"
#include "shell/startup.h"
#include "support/contact_answers.h"
#include "support/fake_platform.h"

using namespace ozlet;

namespace {

// Four benchmarks form two pairs, a bare XML read and the app's own handling of the same kind of
// answer, once for the list and once for presence. The answers are built before the timing loops,
// so making them costs nothing in the figures. The list and the presence entries carry the same
// ids, which lets the merge find its records; it therefore needs the list loaded first. After its
// loop each app benchmark checks the store and reports an error if the work did not take effect.
constexpr int kContacts = 10000;

// Each contact last seen at its own minute.
QString lastSeen(int i) {
    // Contact 0 gets 09:00:00 on 15 March, contact 1 gets 08:59:00, and contact 600 is already at
    // 23:00:00 the day before.
    return QDateTime(QDate(2024, 3, 15), QTime(9, 0))
        .addSecs(-60 * i)
        .toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

QString listAnswer() {
    QList<test::ContactEntry> entries;
    entries.reserve(kContacts);
    for (int i = 0; i < kContacts; ++i) {
        const QString n = QString::number(i);
        // The constant "1" in front keeps the ids distinct: contact 0 is "10", contact 12 is
        // "112". presenceAnswer() must build its rid the same way.
        entries.append(test::listEntry(QStringLiteral("1") + n, QStringLiteral("Nick ") + n,
                                       QStringLiteral("user") + n, QString::number(i % 10))
                           .set(QStringLiteral("lldate"), lastSeen(i)));
    }
    return test::contactAnswer(entries);
}

// Every entry differs from the record it meets: its status text carries the round.
QString presenceAnswer(const QString& round) {
    QList<test::ContactEntry> entries;
    entries.reserve(kContacts);
    for (int i = 0; i < kContacts; ++i) {
        const QString n = QString::number(i);
        entries.append(test::ContactEntry()
                           .set(QStringLiteral("rid"), QStringLiteral("1") + n)
                           .set(QStringLiteral("status"), QString::number(i % 10))
                           .set(QStringLiteral("statustext"), round + n)
                           .set(QStringLiteral("secure"), QStringLiteral("T"))
                           .set(QStringLiteral("platform"), QStringLiteral("A"))
                           .set(QStringLiteral("swver"), QStringLiteral("5341"))
                           .set(QStringLiteral("exip"), QStringLiteral("203.0.113.") + n)
                           .set(QStringLiteral("export"), QStringLiteral("40000"))
                           .set(QStringLiteral("inip"), QStringLiteral("192.168.1.") + n)
                           .set(QStringLiteral("inport"), QStringLiteral("41000"))
                           .set(QStringLiteral("lasec"), QStringLiteral("10"))
                           .set(QStringLiteral("lldate"), lastSeen(i + 1))
                           .set(QStringLiteral("tos"), round));
    }
    return test::contactAnswer(entries, QStringLiteral("statuslist"));
}

// A logged-in state with no request slots: the load's presence poll goes nowhere.
struct Bench {
    // Declared before the state, which is built from its platform and has to be destroyed first.
    FakePlatform fp;
    AppState s{fp.platform()};
    Bench() {
        setStartValues(s);
        s.loggedin = true;
        s.netconnected = true;
        s.blinkercounter = 100;
    }
};

// Reads from the first '<', dropping any text in front of the XML. A fresh reader is made for each
// pass, as one that reached the end has nothing left to give. The reader also counts as at its end
// after a parse error, so a malformed answer stops the loop.
void baselineParse(benchmark::State& state, const QString& answer) {
    for (auto _ : state) {
        QXmlStreamReader reader(answer.mid(answer.indexOf(u'<')));
        qsizetype copied = 0;
        while (!reader.atEnd()) {
            if (reader.readNext() == QXmlStreamReader::StartElement) {
                for (const QXmlStreamAttribute& a : reader.attributes())
                    copied += a.value().toString().size();
            }
        }
        // Using the sum keeps the compiler from dropping the copies as dead work.
        benchmark::DoNotOptimize(copied);
    }
}

void BM_BaselineParseList(benchmark::State& state) {
    baselineParse(state, listAnswer());
}

void BM_Gotcontactlist(benchmark::State& state) {
    Bench b;
    const QString answer = listAnswer();
    for (auto _ : state) {
        gotcontactlist(b.s, answer);
        // Emptied in each pass so that what one answer queues cannot pile up over the iterations;
        // the clearing is part of the time.
        b.s.pending.clear();
        benchmark::DoNotOptimize(b.s.dpclistControl.length());
    }
    if (b.s.dpclistControl.length() != kContacts)
        state.SkipWithError("the list did not load");
}

void BM_BaselineParsePresence(benchmark::State& state) {
    baselineParse(state, presenceAnswer(QStringLiteral("a")));
}

void BM_Gotcontactstatus(benchmark::State& state) {
    Bench b;
    gotcontactlist(b.s, listAnswer());
    b.s.onlinecount = kContacts; // as the redraw would count them: no reload
    b.s.offlinecount = 0;
    // Two answers that differ in each status text, sent in turn. With a single one, the second
    // pass would already find its texts in the records and measure an idle poll instead of a
    // merge.
    const QString answers[2] = {presenceAnswer(QStringLiteral("a")),
                                presenceAnswer(QStringLiteral("b"))};
    int round = 0;
    for (auto _ : state) {
        gotcontactstatus(b.s, answers[round]);
        // Switches between 0 and 1.
        round ^= 1;
        b.s.pending.clear();
    }
    if (b.s.dpclistControl.at(0).str(contactfield::StatusText).isEmpty())
        state.SkipWithError("the merge changed nothing");
}

} // namespace

BENCHMARK(BM_BaselineParseList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Gotcontactlist)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BaselineParsePresence)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Gotcontactstatus)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // Qt takes the arguments it knows out of argv first, and the benchmark library then reads its
    // flags from the rest.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
