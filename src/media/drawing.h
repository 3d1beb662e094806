#pragma once

#include <QPointF>
#include <QString>

namespace ozlet {

struct AppState;

// The drawing board: finger painting with a speed-driven brush, ten undo levels, a gallery
// picture as background, and sending the board through the upload pipeline.

// Board size in design pixels: a little wider than the window and 30 short of its height.
inline constexpr int kBoardWidth = 485;
inline constexpr int kBoardHeight = 770;
inline constexpr int kBoardPanelHeight = 80;
// Snapshots kept: the cleared board and ten strokes.
inline constexpr int kDrawingSnapshots = 11;

// Start-up set-up of the board.
void startdrawing(AppState& s);
void closedrawing(AppState& s);

// Opens the board for the chat's peer ("IM") or the shown group ("GROUP").
void opendrawing(AppState& s, const QString& kind = QStringLiteral("IM"));

void createSwatches(AppState& s);
// Takes both colours of the swatch (0 to 15) as the paint colours.
void swatchClickHandler(AppState& s, int swatch);
// The finger: down, each move and up, in board coordinates.
void startDraw(AppState& s, const QPointF& at);
void drawLine(AppState& s, const QPointF& at);
void stopDraw(AppState& s);
void undo(AppState& s);
void erase(AppState& s);
void drawBackground(AppState& s);
// Each channel times the factor, at most 255, cut toward zero.
quint32 darkenColor(quint32 color, double factor);
// The Pictures button: a gallery picture stretched over the whole board.
void loadImageHandler(AppState& s);
// Paints a picture file's bytes over the board; false (board unchanged) when they do not decode.
bool importDrawingPicture(AppState& s, const QString& path);
// The Send button: the toast now, the upload a second later.
void exportHandler(AppState& s);
void senddrawing(AppState& s);

} // namespace ozlet
