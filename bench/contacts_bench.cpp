// The contacts screen at 10,000 contacts against a plain Qt model of the same rows
// (QXmlStreamReader into QStandardItemModel, sorted by QSortFilterProxyModel, shown by
// QListView): the list answer loaded into the real screen after createPanels and painted, one
// peer datagram that flips a contact's presence, a presence poll with 1 % changed and one with
// nothing changed, and the resident memory of a fresh process with 100 and with 10,000
// contacts.
#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QListView>
#include <QProcess>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QXmlStreamReader>
#include <cstdio>
#include <memory>

#include "bench_report.h"
#include "contacts/contact_store.h"
#include "contacts/contacts_screen.h"
#include "contacts/presence.h"
#include "model/contact_fields.h"
#include "shell/app_state.h"
#include "shell/panels.h"
#include "shell/startup.h"
#include "support/contact_answers.h"
#include "support/fake_platform.h"
#include "ui/stage.h"
#include "widgets/contact_row.h"

using namespace ozlet;

namespace {

// One program plays several parts, chosen by its arguments: the full benchmark, a loop for a
// profiler, or a child process that loads one side and prints its memory. The full run keeps one
// App and one Peer alive through all its timed steps, so the order matters: the list load fills
// both, the flip and the polls change those records, and the idle poll repeats the last answer
// merged. The memory figures come last and from children, so nothing the parent holds is counted
// in them.
constexpr int kContacts = 10000;
// More than the 7 that alternate() enforces, and odd, so the median is the fifth of nine sorted
// times. The odd count also settles the state in which the flip and poll steps leave their
// records.
constexpr int kRuns = 9;

QString lastSeen(int i) {
    return QDateTime(QDate(2024, 3, 15), QTime(9, 0))
        .addSecs(-60 * i)
        .toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

QString rid(int i) {
    return QStringLiteral("1") + QString::number(i);
}
QString user(int i) {
    return QStringLiteral("user") + QString::number(i);
}
// Kept within 0 to 249, so at 10,000 contacts each address is shared by 40 of them: contacts 234
// and 1234 both have 203.0.113.234.
QString exip(int i) {
    return QStringLiteral("203.0.113.") + QString::number(i % 250);
}

// Nine in ten online, the rest offline; names in no particular order.
QString statusOf(int i) {
    // Contact 9 is offline with "0"; contact 8 gets 9 and contact 10 gets 2, so the online ones
    // spread over 1 to 9.
    return i % 10 == 9 ? QStringLiteral("0") : QString::number(1 + i % 9);
}

QString listAnswer(int count) {
    QList<test::ContactEntry> entries;
    entries.reserve(count);
    for (int i = 0; i < count; ++i) {
        // 7919 is prime and does not divide the counts used here, so each name number occurs once:
        // contact 1 becomes "Nick 7919", contact 2 becomes 15838 % 10000 = 5838. The product stays
        // within an int, at most about 79 million for 10,000 contacts.
        const int scrambled = (i * 7919) % count;
        entries.append(test::listEntry(rid(i), QStringLiteral("Nick ") + QString::number(scrambled),
                                       user(i), statusOf(i))
                           .set(QStringLiteral("lldate"), lastSeen(i))
                           .set(QStringLiteral("exip"), exip(i)));
    }
    return test::contactAnswer(entries);
}

// The presence answer; the entries whose index is a multiple of every (0 for none) carry a
// status text of that round.
QString presenceAnswer(int count, int every, const QString& round) {
    QList<test::ContactEntry> entries;
    entries.reserve(count);
    for (int i = 0; i < count; ++i) {
        // The test for every > 0 comes first, so 0 never reaches the modulo. With 10,000 entries
        // and every = 100, contacts 0, 100 and so on up to 9900 change, which is 100 of them.
        const bool changed = every > 0 && i % every == 0;
        entries.append(
            test::ContactEntry()
                .set(QStringLiteral("rid"), rid(i))
                .set(QStringLiteral("status"), statusOf(i))
                .set(QStringLiteral("statustext"), changed ? round : QStringLiteral("Busy"))
                .set(QStringLiteral("secure"), QStringLiteral("T"))
                .set(QStringLiteral("platform"), QStringLiteral("A"))
                .set(QStringLiteral("swver"), QStringLiteral("5341"))
                .set(QStringLiteral("exip"), exip(i))
                .set(QStringLiteral("export"), QStringLiteral("40000"))
                .set(QStringLiteral("inip"), QStringLiteral("192.168.1.") + rid(i))
                .set(QStringLiteral("inport"), QStringLiteral("41000"))
                .set(QStringLiteral("lasec"), QStringLiteral("10"))
                .set(QStringLiteral("lldate"), lastSeen(i))
                .set(QStringLiteral("tos"), QStringLiteral("")));
    }
    return test::contactAnswer(entries, QStringLiteral("statuslist"));
}

// The app logged in with every panel built, on the contacts screen; no request slots, so the
// load's follow-up requests go nowhere.
struct App {
    // The order of the members matters: the state is built from the platform, and the panels are
    // created from state and stage in the constructor. Destruction runs the other way round.
    FakePlatform fp;
    AppState s{fp.platform()};
    ui::Stage stage;
    QImage canvas{480, 800, QImage::Format_ARGB32_Premultiplied};
    App() {
        setStartValues(s);
        createPanels(s, stage);
        setupcontactlist(s);
        setupContactScreens(s);
        s.user = QStringLiteral("alice");
        s.loggedin = true;
        s.netconnected = true;
        s.blinkercounter = 100;
        s.keepalivetimeout = 1000;
    }
    // The paint is part of the load, so a time taken around this call runs to the finished
    // picture.
    void load(const QString& answer) {
        gotcontactlist(s, answer);
        paint();
    }
    void paint() {
        // Without a list nothing is drawn and the time would mean little; main therefore checks
        // contactList after the first loads.
        if (s.contactList != nullptr)
            s.contactList->render(&canvas);
    }
};

// The same rows in a plain Qt model.
struct Peer {
    // Two fixed roles, then First, from which role() hands out one role for each attribute name.
    // The status is held twice, under its attribute's role and under Status.
    enum Role { Status = Qt::UserRole + 1, Sort, First };
    QStandardItemModel model;
    QSortFilterProxyModel proxy;
    QListView view;
    // Pointers to items the model owns. They dangle once the model is cleared, so load() empties
    // both together.
    QHash<QString, QStandardItem*> byId;
    QHash<QString, int> roleOf;
    QImage canvas{480, 592, QImage::Format_ARGB32_Premultiplied};

    Peer() {
        proxy.setSortRole(Sort);
        proxy.setSortCaseSensitivity(Qt::CaseInsensitive);
        // With this on, a change of the Sort role on a row makes the proxy move that row at once;
        // flip() relies on it.
        proxy.setDynamicSortFilter(true);
        view.setUniformItemSizes(true);
        view.resize(480, 592);
    }
    // Gives each attribute name a role of its own on first sight and the same one ever after. The
    // size is read before the insert, so the first name gets First, the second First + 1. The
    // table outlives a reload, so load() and poll() agree on the roles.
    int role(QStringView name) {
        const QString key = name.toString();
        auto it = roleOf.constFind(key);
        if (it != roleOf.cend())
            return *it;
        const int r = First + int(roleOf.size());
        roleOf.insert(key, r);
        return r;
    }
    void load(const QString& answer) {
        // Proxy and view are detached while the model is refilled; otherwise each appended row
        // would be passed on to them one by one. They are attached again after the last row, so
        // sorting and layout happen once.
        proxy.setSourceModel(nullptr);
        view.setModel(nullptr);
        model.clear();
        byId.clear();
        QXmlStreamReader reader(answer.mid(answer.indexOf(u'<')));
        while (!reader.atEnd()) {
            // Skips the root element, end tags and text. A parse error makes atEnd() true and ends
            // the loop, keeping the rows read so far.
            if (reader.readNext() != QXmlStreamReader::StartElement ||
                reader.name() != QLatin1String("contact"))
                continue;
            auto* item = new QStandardItem;
            QString status;
            QString name;
            for (const QXmlStreamAttribute& a : reader.attributes()) {
                // The item is not in the model yet, so setting its data notifies nobody.
                item->setData(a.value().toString(), role(a.name()));
                if (a.name() == QLatin1String("status"))
                    status = a.value().toString();
                else if (a.name() == QLatin1String("name"))
                    name = a.value().toString();
            }
            item->setText(name);
            item->setData(status, Status);
            // The leading digit puts offline contacts last whatever their name: "0Nick 7" sorts
            // before "9Nick 1". Within each group names compare as text, so "Nick 10" comes before
            // "Nick 9". flip() must build the key in the same way.
            item->setData(
                (status == QLatin1String("0") ? QStringLiteral("9") : QStringLiteral("0")) + name,
                Sort);
            byId.insert(item->data(role(u"rid")).toString(), item);
            // The model takes ownership of the item.
            model.appendRow(item);
        }
        proxy.setSourceModel(&model);
        proxy.sort(0);
        view.setModel(&proxy);
        view.render(&canvas);
    }
    // The id must be one that load() has read, since the item is used without a null check.
    // Changing the Sort key moves the row between the online and the offline group.
    void flip(const QString& id, const QString& status) {
        QStandardItem* item = byId.value(id);
        item->setData(status, Status);
        item->setData((status == QLatin1String("0") ? QStringLiteral("9") : QStringLiteral("0")) +
                          item->text(),
                      Sort);
    }
    void poll(const QString& answer) {
        QXmlStreamReader reader(answer.mid(answer.indexOf(u'<')));
        while (!reader.atEnd()) {
            if (reader.readNext() != QXmlStreamReader::StartElement ||
                reader.name() != QLatin1String("contact"))
                continue;
            const QXmlStreamAttributes attributes = reader.attributes();
            QStandardItem* item = byId.value(attributes.value(QLatin1String("rid")).toString());
            // A poll adds no rows; an id that the list did not bring is passed over.
            if (item == nullptr)
                continue;
            for (const QXmlStreamAttribute& a : attributes) {
                const int r = role(a.name());
                // Writes only what differs, so a poll without changes reads everything but sends
                // no change signal. A role never set reads as empty text, so an empty attribute
                // such as tos equals it and is not stored.
                if (item->data(r).toString() != a.value())
                    item->setData(a.value().toString(), r);
            }
        }
    }
};

// Finds the resident set in the kernel's status text: a line like "VmRSS:   51200 kB" loses its
// six-character label and its padding, and the first word gives 51200. Returns -1 if the file
// cannot be opened or has no such line.
long residentKb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return -1;
}

// In a fresh process: the app (or the peer) logged in with count contacts.
int residentChild(bool peer, int count) {
    // Not const, so that it can be released before the memory is read. Only one of the two sides
    // is built, as both in one process would blur the figure.
    QString answer = listAnswer(count);
    std::unique_ptr<App> app;
    std::unique_ptr<Peer> model;
    if (peer) {
        model = std::make_unique<Peer>();
        model->load(answer);
    } else {
        app = std::make_unique<App>();
        app->load(answer);
        // The non-zero exit tells residentOf() that there is no figure to read.
        if (app->s.dpclistControl.length() != count)
            return 2;
    }
    // The answer goes once read, as a network reply's would.
    answer = QString();
    // Lets events already posted by the load run before the reading.
    QCoreApplication::processEvents();
    std::printf("%ld\n", residentKb());
    return 0;
}

// Starts this same program again with two arguments, the form main() recognises as a memory run,
// and waits up to two minutes. The child prints kilobytes; the division turns 51200 into 50 MB. A
// child that exits non-zero gives -1.
double residentOf(const QString& self, bool peer, int count) {
    QProcess child;
    child.start(self, {peer ? QStringLiteral("--resident-peer") : QStringLiteral("--resident"),
                       QString::number(count)});
    child.waitForFinished(120000);
    if (child.exitCode() != 0)
        return -1;
    return child.readAllStandardOutput().trimmed().toDouble() / 1024.0;
}

} // namespace

int main(int argc, char** argv) {
    QApplication qapp(argc, argv);
    const QStringList args = qapp.arguments();
    // Tested before any answer or app is built, so the child holds nothing but its own side. The
    // prefix matches both switches, and the exact comparison then picks the peer.
    if (args.size() == 3 && args.at(1).startsWith(QLatin1String("--resident")))
        return residentChild(args.at(1) == QLatin1String("--resident-peer"), args.at(2).toInt());
    // For a profiler: one path many times over ("--profile load" or "--profile idle").
    if (args.size() == 3 && args.at(1) == QLatin1String("--profile")) {
        const QString answer = listAnswer(kContacts);
        App app;
        app.load(answer);
        const QString same = presenceAnswer(kContacts, 0, QString());
        for (int i = 0; i < 30; ++i) {
            // A word other than "load" takes the idle path. There the first poll may still fill in
            // fields that the list did not carry; the later ones bring the same answer again.
            if (args.at(2) == QLatin1String("load"))
                app.load(answer);
            else
                gotcontactstatus(app.s, same);
        }
        return 0;
    }

    const QString answer = listAnswer(kContacts);
    App app;
    Peer peer;

    // The list answer to the first paint.
    const auto [load, loadPeer] = benchreport::alternate(
        kRuns, [&] { app.load(answer); }, [&] { peer.load(answer); });
    // Checked before a figure is printed, so a load that failed cannot pass as a fast one.
    if (app.s.dpclistControl.length() != kContacts || app.s.contactList == nullptr)
        return 2;
    // Both bounds are on CPU time, the default of compare(). Ours at 90 ms against 60 ms is 1.5x
    // and passes; 160 ms against 100 ms is only 1.6x but misses the 150 ms.
    benchreport::compare("10,000-contact list answer to the first paint", load, loadPeer, 2.0,
                         150.0);

    // One datagram: contact 1234 goes offline, then online again.
    const QString who = user(1234);
    const QString whoId = rid(1234);
    const QString address = exip(1234);
    // Matches the list answer, where contact 1234 has status 1 + 1234 % 9 = 2 and so starts
    // online.
    bool online = true;
    const auto [flip, flipPeer] = benchreport::alternate(
        kRuns,
        [&] {
            // The app's side switches the flag and the peer's reads it afterwards, so both make
            // the same flip in each round. This depends on alternate() running ours first. After
            // nine runs the contact is left offline.
            online = !online;
            updatecontactstatus(app.s, who,
                                (online ? QStringLiteral("1") : QStringLiteral("0")) +
                                    QStringLiteral("|5341|T"),
                                address, 40000, QStringLiteral("P"), QString());
            app.paint();
        },
        [&] { peer.flip(whoId, online ? QStringLiteral("1") : QStringLiteral("0")); });
    benchreport::atMost("one datagram flip at 10,000 (CPU)", flip.cpuMs, 5.0, " ms",
                        benchreport::ms(flipPeer));

    // Polls: 1 % changed (two rounds in turn, so each poll changes 100 contacts), then nothing.
    app.s.onlinecount = 0;
    const QString rounds[2] = {presenceAnswer(kContacts, 100, QStringLiteral("Away a")),
                               presenceAnswer(kContacts, 100, QStringLiteral("Away b"))};
    // Each side keeps its own index, because each advances it within its own call; both see answer
    // a first, then b, and so on.
    int round = 0;
    int peerRound = 0;
    const auto [poll, pollPeer] = benchreport::alternate(
        kRuns,
        [&] {
            gotcontactstatus(app.s, rounds[round]);
            round ^= 1;
            app.paint();
        },
        [&] {
            peer.poll(rounds[peerRound]);
            peerRound ^= 1;
        });
    // Contact 0 is a multiple of 100 and so among the changed ones; its text shows that the polls
    // reached the records.
    if (app.s.dpclistControl.at(0).str(contactfield::StatusText).left(4) != QLatin1String("Away"))
        return 2;
    benchreport::compare("presence poll, 1 % of 10,000 changed", poll, pollPeer, 2.0);

    // The index already points at the next answer, so flipping it gives the one merged last. After
    // nine polls round is 1 and this is rounds[0], which both sides already hold.
    const QString same = rounds[round ^ 1];
    // One untimed pass first, so that the timed ones meet records that already took this answer.
    gotcontactstatus(app.s, same);
    const auto [idle, idlePeer] = benchreport::alternate(
        kRuns, [&] { gotcontactstatus(app.s, same); }, [&] { peer.poll(same); });
    benchreport::atMost("presence poll, nothing changed, 10,000 (CPU)", idle.cpuMs, 20.0, " ms",
                        benchreport::ms(idlePeer));

    // Memory, each count in a fresh process.
    const QString self = qapp.applicationFilePath();
    const double small = residentOf(self, false, 100);
    const double large = residentOf(self, false, kContacts);
    const double peerLarge = residentOf(self, true, kContacts);
    const double peerSmall = residentOf(self, true, 100);
    char peerText[96];
    std::snprintf(peerText, sizeof peerText, "%.1f MB (100: %.1f MB)", peerLarge, peerSmall);
    benchreport::atMost("resident memory with 10,000 contacts", large, 100.0, " MB", peerText);
    // The difference cancels what the app needs without contacts: 70 MB against 45 MB would be 25
    // * 1024 / 9900, about 2.6 KB for each further contact.
    const double perContact = (large - small) * 1024.0 / (kContacts - 100);
    char smallText[64];
    std::snprintf(smallText, sizeof smallText, "100 contacts: %.1f MB", small);
    benchreport::atMost("memory a contact above 100 contacts", perContact, 3.0, " KB", smallText);
    return benchreport::exitCode();
}
