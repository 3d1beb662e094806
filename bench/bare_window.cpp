// The peer of the start-up benchmark: a bare Qt window of the app's design size, a graphics
// view as the app's stage is, that prints when it has first shown at the point the app prints.
#include <QApplication>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QTimer>
#include <cstdio>

namespace {

class View : public QGraphicsView {
public:
    using QGraphicsView::QGraphicsView;

protected:
    void showEvent(QShowEvent* event) override {
        QGraphicsView::showEvent(event);
        if (m_shown)
            return;
        m_shown = true;
        // Once the event loop is up, as the app's start-up runs.
        QTimer::singleShot(0, this, [this] {
            std::fprintf(stderr, "bare: window shown %dx%d\n", width(), height());
            std::fflush(stderr);
        });
    }

private:
    bool m_shown = false;
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QGraphicsScene scene(0, 0, 480, 800);
    View view(&scene);
    view.resize(480, 800);
    view.show();
    return app.exec();
}
