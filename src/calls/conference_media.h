#pragma once

#include <QPointF>
#include <QRectF>
#include <QString>

namespace ozlet {

struct AppState;
class VideoView;

// Conference media and layout: the own stream and one played stream per participant on the
// media connection, the four tiles of the conference screen, the two-by-two video grid of a
// video conference with its double-tap focus, and the end of the conference.

// Makes the four video cells and wires the video layer's double taps and the taps on its
// participant pictures.
void setupConferenceMedia(AppState& s);
// The video layer as a video conference starts: awake, the controls upright in their places
// and shown, their auto-hide armed.
void showConferenceVideoLayer(AppState& s);

// Rebuilds the conference's streams and pictures from the roster while the media connection is
// up: publishes the own stream and plays the participants'.
void redrawconference(AppState& s, const QString& ctype = QStringLiteral("VOICE"));
// Per slot: replays a voice stream that brought no sound yet and lights its lamp once it did;
// shows a video cell exactly while its stream brings pictures.
void checkconfconnections(AppState& s);
// The status handler of the participants' streams.
void netStatusHandler1(AppState& s, const QString& code);
// The connection lamp of slot 1 to 4.
void gconfparton(AppState& s, int slot, bool on);

// The place of a grid cell (1 to 4) in the stage for that many other participants.
QRectF conferenceCellRect(int cell, int numinconf);
// Turns a cell by the platform of the participant whose account id is the stream name.
void orientConfVideo(AppState& s, int slot, VideoView* cell, const QString& streamName);
// Shows the cell over the whole stage, or puts it back in its place of the grid.
void makeVideoFocus(AppState& s, int cell, int slot);
void reOrientVideoConference(AppState& s, int cell, int slot);
// The video layer's controls, and the preview last, above the cells and pictures.
void moveConfControlsToTop(AppState& s);
// A double tap on the video layer at that stage position.
void videoConferenceLayout(AppState& s, QPointF stagePos);

// Ends the running conference and tells the server (its answer is not read).
void endconcall(AppState& s);
// Hides the conference screen (and the video layer of a video conference).
void closeconcall(AppState& s);

} // namespace ozlet
