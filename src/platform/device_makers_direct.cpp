// The core's makers: the devices directly, with Qt Multimedia and Qt Positioning linked.
#include "platform/desktop_audio.h"
#include "platform/desktop_camera_list.h"
#include "platform/device_makers.h"
#include "platform/qt_position.h"

namespace ozlet {

std::unique_ptr<Microphone> makeDesktopMicrophone() {
    return std::make_unique<DesktopMicrophone>();
}

std::unique_ptr<AudioOut> makeDesktopAudioOut() {
    return std::make_unique<DesktopAudioOut>();
}

std::unique_ptr<CameraList> makeDesktopCameraList() {
    return std::make_unique<DesktopCameraList>();
}

std::unique_ptr<Position> makeQtPosition() {
    return std::make_unique<QtPosition>();
}

} // namespace ozlet
