#pragma once

#include <QMouseEvent>
#include <QPainter>

#include "ui/button.h"
#include "ui/image_view.h"
#include "ui/label.h"
#include "ui/progress_bar.h"
#include "ui/screen_panel.h"
#include "ui/text_box.h"
#include "ui/touch_pane.h"

namespace ozlet {

// A plain ground: a colour, optionally rounded and edged (the title block, the bar, the field).
class ChatGround : public QWidget {
    Q_OBJECT
public:
    explicit ChatGround(QWidget* parent = nullptr) : QWidget(parent) {}
    void setLook(const QColor& fill, const QColor& edge = QColor(), qreal radius = 0) {
        m_fill = fill;
        m_edge = edge;
        m_radius = radius;
        update();
    }
    // A tap on the ground.
Q_SIGNALS:
    void released();

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // A plain ground covers its rows whole, up to the edge pixels.
        if (!m_edge.isValid() && m_radius == 0) {
            p.fillRect(rect(), m_fill);
            return;
        }
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(m_edge.isValid() ? QPen(m_edge, 1) : Qt::NoPen);
        p.setBrush(m_fill);
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), m_radius, m_radius);
    }
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent* event) override {
        event->accept();
        Q_EMIT released();
    }

private:
    QColor m_fill = Qt::transparent;
    QColor m_edge;
    qreal m_radius = 0;
};

// The chat: the title block over the bubble pane, and the composer at the foot. The composer's
// figures are in the screen's frame, whose origin sits FrameTop below the panel's top so that
// the bar's foot (584) meets the navigation bar (704).
struct IMPanel : ui::ScreenPanel {
    Q_OBJECT
public:
    static constexpr int FrameTop = 120;
    // The column starts below the title block.
    static constexpr int ColumnInset = 100;

    explicit IMPanel(QWidget* parent = nullptr) : ui::ScreenPanel(QStringLiteral("IMTab"), parent) {
        imOutput = inFrame<ui::TouchPane>(QStringLiteral("imOutput"), 0, -103, 480, 607);
        imOutput->setTopInset(ColumnInset);
        immc = imOutput->column();
        titleBlock = make<ChatGround>(QStringLiteral("titleBlock"), 0, 17, 480, 92);
        IMback = make<ui::Button>(QStringLiteral("IMback"), 4, 30, 56, 56);
        IMback->hide();
        secureIcon = make<ui::ImageView>(QStringLiteral("secureIcon"), 16, 22, 24, 24);
        IMTitleTxt = make<ui::Label>(QStringLiteral("IMTitleTxt"), 46, 20, 200, 28);
        IMunread = make<ui::Label>(QStringLiteral("IMunread"), 250, 20, 222, 28);
        IMwusr = make<ui::Label>(QStringLiteral("IMwusr"), 16, 48, 456, 32);
        IMdate = make<ui::Label>(QStringLiteral("IMdate"), 16, 80, 456, 24);
        picProgress = inFrame<ui::ProgressBar>(QStringLiteral("picProgress"), 40, 494, 400, 6);
        picProgress->hide();
        mbar = inFrame<ChatGround>(QStringLiteral("mbar"), 0, 504, 480, 80);
        mbg = inFrame<ChatGround>(QStringLiteral("mbg"), 58, 511, 302, 66);
        IMmsg = inFrame<ui::TextBox>(QStringLiteral("IMmsg"), 64, 515, 290, 62);
        IMsendfile = inFrame<ui::Button>(QStringLiteral("IMsendfile"), 4, 518, 50, 56);
        picture = inFrame<ui::Button>(QStringLiteral("picture"), 364, 518, 50, 56);
        smiley = inFrame<ui::Button>(QStringLiteral("smiley"), 364, 518, 50, 56);
        smiley->hide();
        IMsend = inFrame<ui::Button>(QStringLiteral("IMsend"), 420, 518, 56, 56);
        IMsend->hide();
        AUDIOsend = inFrame<ui::Button>(QStringLiteral("AUDIOsend"), 420, 518, 56, 56);
        peerAvatar = make<ui::ImageView>(QStringLiteral("peerAvatar"), 0, 0, 32, 32);
        peerAvatar->hide();
    }

    // A control's y in the screen's frame.
    static int frameY(const QWidget* w) { return w->y() - FrameTop; }
    static void setFrameGeometry(QWidget* w, int x, int y, int width, int height) {
        w->setGeometry(x, y + FrameTop, width, height);
    }

    ui::TouchPane* imOutput = nullptr; // the bubble pane
    QWidget* immc = nullptr;           // its column
    ChatGround* titleBlock = nullptr;  // the ground of the title block
    ui::Button* IMback = nullptr;      // never shown
    ui::Label* IMTitleTxt = nullptr;   // "Encrypted Text"
    ui::ImageView* secureIcon = nullptr;
    ui::Label* IMunread = nullptr; // how many of ours the peer has not read
    ui::Label* IMwusr = nullptr;   // the peer's display name and user name
    ui::Label* IMdate = nullptr;   // today's date
    ui::ProgressBar* picProgress = nullptr;
    ChatGround* mbar = nullptr; // the composer bar
    ChatGround* mbg = nullptr;  // the field's ground
    ui::TextBox* IMmsg = nullptr;
    ui::Button* IMsendfile = nullptr; // the sharing pop-up
    ui::Button* picture = nullptr;    // the media pop-up, while the field is empty
    ui::Button* smiley = nullptr;     // the smiley panel, while the field holds text
    ui::Button* IMsend = nullptr;
    ui::Button* AUDIOsend = nullptr;     // voice note, while the field is empty
    ui::ImageView* peerAvatar = nullptr; // the peer's picture the incoming bubbles draw

private:
    template <class T> T* inFrame(const QString& name, int x, int y, int w, int h) {
        return make<T>(name, x, y + FrameTop, w, h);
    }
};

} // namespace ozlet
