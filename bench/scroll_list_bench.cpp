// The touch list against Qt's own QListView over a QStandardItemModel, on the same 10,000 rows,
// measured in the same run: filling and building, a case-insensitive sort, the first paint
// and 100 frames of scrolling, each painted into an image.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QListView>
#include <QMap>
#include <QMouseEvent>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <cstdio>
#include <memory>

#include "support/manual_clock.h"
#include "ui/screen_panel.h"
#include "widgets/plain_row.h"

using namespace ozlet;

namespace {

constexpr int Rows = 10000;
constexpr int Width = 480;
constexpr int Height = 626;
constexpr int RowHeight = 90;
constexpr int Frames = 100;
const QString Field = QStringLiteral("label");

// Mixed-case names, the same in every run.
const QStringList& names() {
    static const QStringList list = [] {
        QRandomGenerator random(18);
        QStringList out;
        out.reserve(Rows);
        for (int i = 0; i < Rows; ++i) {
            QString name;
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

QFont rowFont() {
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(20);
    return f;
}

RecordList fillRecords() {
    RecordList records;
    for (const QString& name : names())
        records.append(Record{{Field, name}});
    return records;
}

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
    view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    view->setFont(rowFont());
    view->resize(Width, Height);
    view->setModel(model);
    return view;
}

struct OurList {
    ManualClock clock;
    ui::ScreenPanel panel{QStringLiteral("groupTab")};
    PlainScrollList* list = nullptr;

    void build(const RecordList& records) {
        list = new PlainScrollList(clock, clock, Width, Height, RowHeight, records, Field,
                                   ListParams{});
        list->placeIn(&panel, 0, 78);
    }
    ~OurList() {
        if (list != nullptr)
            list->destroy();
        delete list;
    }
    void mouse(QEvent::Type type, int y) {
        const QPointF at(240, y);
        QMouseEvent e(type, at, list->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                      Qt::NoModifier);
        QApplication::sendEvent(list, &e);
    }
    // A quick upward flick of 300 px in 60 ms.
    void flick() {
        mouse(QEvent::MouseButtonPress, 500);
        for (int y = 400; y >= 200; y -= 100) {
            clock.advance(20);
            mouse(QEvent::MouseMove, y);
        }
        mouse(QEvent::MouseButtonRelease, 200);
    }
};

void listFillAndBuild(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto ours = std::make_unique<OurList>();
        state.ResumeTiming();
        ours->build(fillRecords());
        benchmark::DoNotOptimize(ours->list->rowCount());
        state.PauseTiming();
        ours.reset();
        state.ResumeTiming();
    }
}

void qtFillAndBuild(benchmark::State& state) {
    for (auto _ : state) {
        auto model = fillModel();
        auto view = makeView(model.get());
        benchmark::DoNotOptimize(view->model()->rowCount());
        state.PauseTiming();
        view.reset();
        model.reset();
        state.ResumeTiming();
    }
}

void listSort(benchmark::State& state) {
    const RecordList filled = fillRecords();
    for (auto _ : state) {
        state.PauseTiming();
        RecordList records = filled;
        records.replace(0, records.at(0)); // its own copy before the clock runs
        state.ResumeTiming();
        records.sortOn(Field, SortCaseInsensitive);
        benchmark::DoNotOptimize(records.at(0));
    }
}

void qtSort(benchmark::State& state) {
    const auto model = fillModel();
    for (auto _ : state) {
        state.PauseTiming();
        QSortFilterProxyModel proxy;
        proxy.setSortCaseSensitivity(Qt::CaseInsensitive);
        proxy.setSourceModel(model.get());
        state.ResumeTiming();
        proxy.sort(0);
        benchmark::DoNotOptimize(proxy.index(0, 0));
    }
}

void listFirstPaint(benchmark::State& state) {
    const RecordList records = fillRecords();
    QImage image(Width, Height, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        state.PauseTiming();
        auto ours = std::make_unique<OurList>();
        ours->build(records);
        state.ResumeTiming();
        ours->list->render(&image);
        state.PauseTiming();
        ours.reset();
        state.ResumeTiming();
    }
}

void qtFirstPaint(benchmark::State& state) {
    const auto model = fillModel();
    QImage image(Width, Height, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        state.PauseTiming();
        auto view = makeView(model.get());
        state.ResumeTiming();
        view->render(&image);
        state.PauseTiming();
        view.reset();
        state.ResumeTiming();
    }
}

void listFling(benchmark::State& state) {
    OurList ours;
    ours.build(fillRecords());
    QImage image(Width, Height, QImage::Format_ARGB32_Premultiplied);
    ours.list->render(&image);
    for (auto _ : state) {
        for (int frame = 0; frame < Frames; ++frame) {
            if (!ours.list->isFlinging())
                ours.flick();
            ours.clock.advance(EasedMotion::FrameMs);
            ours.list->render(&image);
        }
    }
}

void qtScroll(benchmark::State& state) {
    const auto model = fillModel();
    const auto view = makeView(model.get());
    QImage image(Width, Height, QImage::Format_ARGB32_Premultiplied);
    view->render(&image);
    QScrollBar* bar = view->verticalScrollBar();
    for (auto _ : state) {
        for (int frame = 0; frame < Frames; ++frame) {
            bar->setValue(bar->value() + 30 < bar->maximum() ? bar->value() + 30 : 0);
            view->render(&image);
        }
    }
}

// Keeps the time per iteration of every benchmark for the comparison table.
class Collector : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration)
                ms[QString::fromStdString(run.benchmark_name())] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    QMap<QString, double> ms;
};

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    struct Pair {
        const char* figure;
        const char* ours;
        void (*ourFn)(benchmark::State&);
        const char* qt;
        void (*qtFn)(benchmark::State&);
    };
    const Pair pairs[] = {
        {"fill and build", "list/fill_and_build", listFillAndBuild, "qlistview/fill_and_build",
         qtFillAndBuild},
        {"sort, case-insensitive", "list/sort", listSort, "qlistview/sort", qtSort},
        {"first paint", "list/first_paint", listFirstPaint, "qlistview/first_paint", qtFirstPaint},
        {"fling, 100 frames", "list/fling_100_frames", listFling, "qlistview/scroll_100_steps",
         qtScroll},
    };
    for (const Pair& p : pairs) {
        benchmark::RegisterBenchmark(p.ours, p.ourFn)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(p.qt, p.qtFn)->Unit(benchmark::kMillisecond);
    }
    Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    benchmark::Shutdown();

    std::printf("\n%d rows, ms per operation     touch list   QListView   ratio\n", Rows);
    for (const Pair& p : pairs) {
        const QString ours = QString::fromLatin1(p.ours);
        const QString qt = QString::fromLatin1(p.qt);
        if (!collector.ms.contains(ours) || !collector.ms.contains(qt))
            continue;
        const double a = collector.ms.value(ours);
        const double b = collector.ms.value(qt);
        std::printf("%-30s %10.3f %11.3f %7.2f\n", p.figure, a, b, b > 0 ? a / b : 0.0);
    }
    return 0;
}
