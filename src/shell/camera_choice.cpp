#include "shell/camera_choice.h"

#include <QWidget>

#include "calls/call_devices.h"
#include "calls/video_view.h"
#include "platform/camera.h"
#include "screens/av_panel.h"
#include "shell/app_state.h"
#include "ui/button.h"
#include "ui/stage.h"
#include "ui/visibility.h"

namespace ozlet {

namespace {

const QString kFront = QStringLiteral("FRONT");
const QString kBack = QStringLiteral("BACK");
constexpr qreal H = ui::Stage::DesignHeight;

bool same(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The side a camera faces; a webcam that does not say counts as a front camera.
QString sideOf(const QString& position) {
    return same(position, kBack) ? kBack : kFront;
}

// The side of a listed camera, or none for an id the list does not hold.
std::optional<QString> sideOfCamera(const AppState& s, const QString& id) {
    if (s.platform.cameras == nullptr || id.isEmpty())
        return std::nullopt;
    const QList<CameraDevice> all = s.platform.cameras->cameras();
    for (const CameraDevice& c : all) {
        if (c.id == id)
            return sideOf(c.position);
    }
    return std::nullopt;
}

// A camera on each side, so a switch has something to switch to.
bool bothSides(const QList<CameraDevice>& all) {
    bool front = false;
    bool back = false;
    for (const CameraDevice& c : all) {
        if (sideOf(c.position) == kBack)
            back = true;
        else
            front = true;
    }
    return front && back;
}

void showSwitchControl(AppState& s, const QList<CameraDevice>& all) {
    if (s.avrecording) {
        ui::show(ui::controlNamed(s.avTab, QStringLiteral("ButCam")));
        return;
    }
    if (bothSides(all))
        ui::show(s.Switchcam);
}

} // namespace

bool cameraSwitchOffered(const AppState& s) {
    return s.platform.cameras != nullptr && bothSides(s.platform.cameras->cameras());
}

QString getCamera(AppState& s, const QString& side) {
    CameraList* list = s.platform.cameras;
    if (list == nullptr)
        return QStringLiteral("");
    QString found;
    const QList<CameraDevice> all = list->cameras();
    for (const CameraDevice& c : all) {
        if (same(sideOf(c.position), side)) {
            found = c.id;
            break;
        }
    }
    if (found.isNull())
        return list->defaultCamera();

    const bool front = same(side, kFront);
    if (front) {
        s.usingcam = kFront;
        s.hasfrontcam = true;
        showSwitchControl(s, all);
    }

    CaptureMode mode;
    if (s.nettype == QLatin1String("WiFi")) {
        mode = CaptureMode{288, 420, 20, 80, 0};
    } else {
        const QSize size = list->currentSize(found);
        mode = CaptureMode{size.width(), size.height(), 15, 70, 0};
    }
    list->setCaptureMode(found, mode);

    // A conference keeps its own smaller preview.
    if (s.vcallnewlayout && !s.injjconf && s.video_out != nullptr) {
        // Either way a 120 by 160 picture in the bottom-left corner, turned opposite ways.
        s.video_out->setSize(160, 120);
        if (front) {
            s.video_out->setPos(0, H);
            s.video_out->setRotation(-90);
        } else {
            s.video_out->setPos(120, H - 160);
            s.video_out->setRotation(90);
        }
    }
    return found;
}

void switchCamera(AppState& s) {
    const QString before = s.usingcam;
    const QString previousCam = s.cam;
    if (before == kFront) {
        s.usingcam = kBack;
        s.cam = getCamera(s, kBack);
    } else if (before == kBack) {
        s.usingcam = kFront;
        s.cam = getCamera(s, kFront);
    }
    // The side follows the camera actually obtained: a missing side falls back to the default
    // camera, which may face the old way.
    if (s.usingcam != before) {
        if (const std::optional<QString> side = sideOfCamera(s, s.cam))
            s.usingcam = *side;
        else
            s.usingcam = before;
    }

    if (s.video_out != nullptr)
        s.video_out->attachCamera(s.cam);
    if (s.nsout != nullptr) {
        if (s.cam != previousCam)
            attachOutCamera(s, s.cam);
        // The peer turns its picture by this, so it goes only when the side changed.
        if (s.usingcam != before)
            sendData(s, QStringLiteral("orientation"), s.usingcam);
    }
}

void videoOutMouseUp(AppState& s) {
    if (s.video_out == nullptr)
        return;
    if (qFuzzyCompare(s.video_out->rotation(), 90.0)) {
        s.video_out->setRotation(0);
        s.video_out->setPos(0, H - 120);
    } else {
        s.video_out->setPos(120, H - 160);
        s.video_out->setRotation(90);
    }
}

} // namespace ozlet
