// The entry points of the device module, libozlet_devices.so, which the app loads on the first
// use of a microphone, the sound output, a camera or the position: the module alone links Qt
// Multimedia and Qt Positioning. Each gives a new device the caller owns.
#include "platform/desktop_audio.h"
#include "platform/desktop_camera_list.h"
#include "platform/qt_position.h"

#define OZLET_MODULE_ENTRY extern "C" __attribute__((visibility("default")))

OZLET_MODULE_ENTRY ozlet::Microphone* ozlet_make_microphone() {
    return new ozlet::DesktopMicrophone;
}

OZLET_MODULE_ENTRY ozlet::AudioOut* ozlet_make_audio_out() {
    return new ozlet::DesktopAudioOut;
}

OZLET_MODULE_ENTRY ozlet::CameraList* ozlet_make_camera_list() {
    return new ozlet::DesktopCameraList;
}

OZLET_MODULE_ENTRY ozlet::Position* ozlet_make_position() {
    return new ozlet::QtPosition;
}
