// The contacts screen's touch list, with its real contact rows, against Qt's own QListView over
// a QStandardItemModel on the same 10,000 names, in the same run: building the view over the
// rows, a case-insensitive sort, the first paint and 100 frames of scrolling, each painted into
// an image.
#include <QApplication>
#include <QImage>
#include <QListView>
#include <QMouseEvent>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <memory>

#include "bench_report.h"
#include "model/contact_fields.h"
#include "shell/app_state.h"
#include "shell/startup.h"
#include "support/fake_platform.h"
#include "ui/screen_panel.h"
#include "widgets/contact_row.h"

using namespace ozlet;
namespace cf = contactfield;

namespace {

constexpr int Rows = 10000;
constexpr int Width = 480;
// At 90 px a row, 592 px holds six whole rows and part of a seventh; part-way through a scroll up
// to eight rows can be touched.
constexpr int Height = 592;
constexpr int RowHeight = 90;
constexpr int Frames = 100;
constexpr int Runs = 9;

// Mixed-case names, the same in every run.
const QStringList& names() {
    // Built on the first call and kept, so both sides work on the same strings in the same order.
    // The fixed seed makes the draws repeat from run to run.
    static const QStringList list = [] {
        QRandomGenerator random(18);
        QStringList out;
        out.reserve(Rows);
        for (int i = 0; i < Rows; ++i) {
            QString name;
            // bounded(10) gives 0 to 9, so names are 6 to 15 letters long.
            const int length = 6 + int(random.bounded(10));
            for (int c = 0; c < length; ++c) {
                const char16_t base = random.bounded(2) != 0u ? u'a' : u'A';
                name.append(QChar(char16_t(base + random.bounded(26))));
            }
            out.append(name);
        }
        return out;
    }();
    return list;
}

// The rows as the contacts screen's view list holds them.
RecordList contactRecords() {
    QList<Record> rows;
    rows.reserve(Rows);
    int i = 0;
    for (const QString& name : names()) {
        const QString user = QStringLiteral("user") + QString::number(i++);
        Record r;
        // The leading "0" is the same on every row and leaves the order to the name, then the
        // user.
        r.set(cf::Sort,
              QStringLiteral("0") + name + QStringLiteral(" ( ") + user + QStringLiteral(" )"));
        r.set(cf::RUserName, user);
        r.set(cf::RName, name);
        r.set(cf::Pic, QStringLiteral("http://127.0.0.1:1/avatars/no-avatar2.jpg"));
        // The counter has already moved past this row: user0 sees 1 here, so the "0" status falls
        // on user9, user19 and so on, one row in ten.
        r.set(cf::Status, i % 10 == 0 ? QStringLiteral("0") : QStringLiteral("1"));
        r.set(cf::StatusText, QStringLiteral("Busy"));
        r.set(cf::LastCall, qint64(0));
        r.set(cf::LastCallText, QStringLiteral(""));
        r.set(cf::LastText, qint64(1700000000000) + i);
        r.set(cf::LastTextText, QStringLiteral("See you :)"));
        rows.append(r);
    }
    return RecordList(rows);
}

// The items belong to the model once appended. A view does not take over its model, so the caller
// must keep this one alive for as long as a view uses it.
std::unique_ptr<QStandardItemModel> fillModel() {
    auto model = std::make_unique<QStandardItemModel>();
    for (const QString& name : names()) {
        auto* item = new QStandardItem(name);
        item->setSizeHint(QSize(Width, RowHeight));
        model->appendRow(item);
    }
    return model;
}

// The toolkit's view at its best for rows of one height.
std::unique_ptr<QListView> makeView(QAbstractItemModel* model) {
    auto view = std::make_unique<QListView>();
    view->setUniformItemSizes(true);
    // Makes the scroll bar count pixels. By rows, the step of 30 in the scrolling loop would jump
    // 30 rows a frame, not 30 px.
    view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(20);
    view->setFont(f);
    view->resize(Width, Height);
    view->setModel(model);
    return view;
}

// Member order matters: the state is built from the platform, and the list, declared last, is
// destroyed first, while the panel and state it was given still exist.
struct OurList {
    FakePlatform fp;
    AppState s{fp.platform()};
    ui::ScreenPanel panel{QStringLiteral("contactTab")};
    std::unique_ptr<ScrollList> list;

    OurList() { setStartValues(s); }
    void build(const RecordList& records) {
        // Null on the first build only; later builds take down the former list before making the
        // next.
        if (list)
            list->destroy();
        list = std::make_unique<ScrollList>(s, Width, Height, RowHeight, records, RowSelected{});
        list->placeIn(&panel, 0, 112);
    }
    void mouse(QEvent::Type type, int y) {
        const QPointF at(240, y);
        // The y is in the list's own coordinates. A release reports no button still held, while a
        // press or move reports the left one.
        QMouseEvent e(type, at, list->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                      Qt::NoModifier);
        QApplication::sendEvent(list.get(), &e);
    }
    // A quick upward flick of 300 px in 60 ms.
    void flick() {
        mouse(QEvent::MouseButtonPress, 500);
        // Three moves, to 400, 300 and 200, each 20 ms after the last on the fake clock. The speed
        // is thus 5 px per ms however slow the machine is.
        for (int y = 400; y >= 200; y -= 100) {
            fp.clock.advance(20);
            mouse(QEvent::MouseMove, y);
        }
        mouse(QEvent::MouseButtonRelease, 200);
    }
};

} // namespace

int main(int argc, char** argv) {
    // Must come before QApplication, which picks its platform plugin when constructed. A value set
    // by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QImage image(Width, Height, QImage::Format_ARGB32_Premultiplied);
    const RecordList records = contactRecords();
    const auto model = fillModel();

    OurList ours;
    std::unique_ptr<QListView> view;
    // The records and the model are filled beforehand and stay out of the figures. From the second
    // run on, each side's time also includes taking down its former view.
    const auto [build, buildPeer] = benchreport::alternate(
        Runs,
        [&] {
            ours.build(records);
            ours.list->render(&image);
        },
        [&] {
            view = makeView(model.get());
            view->render(&image);
        });
    benchreport::compare("10,000 contact rows: build and first paint", build, buildPeer, 2.0);

    const auto [sort, sortPeer] = benchreport::alternate(
        Runs,
        [&] {
            // Sorting a copy leaves the records unsorted, so each run starts from the same order.
            RecordList copy = records;
            copy.replace(0, copy.at(0));
            copy.sortOn(cf::Sort, SortCaseInsensitive);
        },
        [&] {
            // A new proxy each run has no earlier sort to reuse, and it leaves the order of the
            // source model alone.
            QSortFilterProxyModel proxy;
            proxy.setSortCaseSensitivity(Qt::CaseInsensitive);
            proxy.setSourceModel(model.get());
            proxy.sort(0);
        });
    benchreport::compare("sort of 10,000 rows, case-insensitive", sort, sortPeer, 2.0);

    ours.build(records);
    ours.list->render(&image);
    view = makeView(model.get());
    view->render(&image);
    // The bar belongs to this view, so it is fetched only after the last makeView; one from an
    // earlier view would dangle.
    QScrollBar* bar = view->verticalScrollBar();
    const auto [fling, flingPeer] = benchreport::alternate(
        Runs,
        [&] {
            for (int frame = 0; frame < Frames; ++frame) {
                // A new flick is made only once the former motion has ended, and its events count
                // in that frame's time. The position carries over between runs.
                if (!ours.list->isFlinging())
                    ours.flick();
                ours.fp.clock.advance(EasedMotion::FrameMs);
                ours.list->render(&image);
            }
        },
        [&] {
            for (int frame = 0; frame < Frames; ++frame) {
                // Goes back to the top near the end. One run moves 100 × 30 = 3,000 px, out of
                // roughly 899,400 (10,000 × 90 less the height).
                bar->setValue(bar->value() + 30 < bar->maximum() ? bar->value() + 30 : 0);
                view->render(&image);
            }
        });
    // Our rows draw an avatar, a badge, three lines and an icon where the peer draws one line.
    benchreport::compare("100 frames of scrolling, painted", fling, flingPeer, 3.0);
    // With at most eight rows in sight, 30 leaves some spare but fails a list that keeps an object
    // for each of the 10,000 records.
    benchreport::atMost("row objects alive after the scrolling", ours.list->liveRows(), 30, "");
    return benchreport::exitCode();
}
