/*
 * Runs a finger-drawing board whose picture is sent as an image to a person or a group. Presses,
 * moves and releases on the board pass through startDraw, drawLine and stopDraw, which share the
 * stroke state in AppState and paint straight into the board image. Each finished stroke adds a
 * snapshot for undo. Opening reserves a file name and a temporary folder; closing deletes that
 * folder, while sending hands it to the upload. startdrawing must have built the board first, and
 * without it the other functions mostly return without effect.
 */
#include "media/drawing.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QRadialGradient>
#include <array>
#include <cmath>

#include "media/upload.h"
#include "media/upload_request.h"
#include "platform/media_picker.h"
#include "screens/drawing_panel.h"
#include "screens/group_more_panel.h"
#include "screens/group_post_panel.h"
#include "screens/media_popup_panel.h"
#include "shell/app_state.h"
#include "shell/lookups.h"
#include "shell/message_box.h"
#include "shell/text_table.h"
#include "shell/toast.h"
#include "ui/button.h"
#include "ui/gradient_swatch.h"
#include "ui/text_input.h"
#include "ui/visibility.h"

namespace ozlet {

namespace {

constexpr double kPi = 3.14159265358979323846;
// These factors shape a stroke in drawLine: thickness grows with the distance covered per move,
// and the smoothing factors say what share of the gap to the target is closed each time.
constexpr double minThickness = 0.2;
constexpr double thicknessFactor = 0.25;
constexpr double smoothingFactor = 0.3;
constexpr double thicknessSmoothingFactor = 0.3;
constexpr double tipTaperFactor = 0.8;
constexpr double colorChangeRate = 0.05;
constexpr double colorEasing = 0.2;
constexpr double controlReach = 0.33;
constexpr double dotRadius = 2;
constexpr quint32 panelColor = 0xAAAAAA;
// The largest import decoded, in pixels and in bytes.
constexpr qint64 kMaxImportPixels = 50'000'000;
constexpr qint64 kMaxImportBytes = 20'000'000;

struct SwatchColors {
    quint32 color1; // used as is when darken is 0
    quint32 color2;
    double darken;
};

// Colour 1 (bottom, slow strokes) is mostly colour 2 darkened.
const std::array<SwatchColors, 16> swatchColors{{
    {0x100000, 0x800000, 0},
    {0, 0xA24F31, 0.5},
    {0, 0x906000, 0.33},
    {0, 0xB48535, 0.5},
    {0, 0x938E60, 0.75},
    {0, 0x6F7D4F, 0.4},
    {0x000000, 0x226600, 0},
    {0, 0x8FAD81, 0.75},
    {0x000000, 0x005077, 0},
    {0, 0x4F848A, 0.5},
    {0, 0x646077, 0.5},
    {0, 0x784B67, 0.4},
    {0, 0x9A659A, 0.4},
    {0x000000, 0x606060, 0},
    {0x000000, 0x000000, 0},
    {0xD0D0D0, 0xFFFFFF, 0},
}};

// Null until startdrawing has made the board, so callers check the result.
BoardHolder* holder(AppState& s) {
    return s.drawingTab ? s.drawingTab->boardHolder : nullptr;
}

QString groupShown(const AppState& s) {
    return s.groupPostTab && s.groupPostTab->gid ? s.groupPostTab->gid->text() : QString();
}

// Makes the live tip a permanent part of the board. It opens its own painter, and an image takes
// only one at a time, so no other painter may be active on the board.
void paintTipIn(BoardHolder& h) {
    if (!h.hasTip())
        return;
    QPainter p(&h.board);
    h.paintTip(p);
}

// Stores a separate copy, so later strokes cannot alter it. The oldest snapshots go once there are
// more than kDrawingSnapshots, which limits how far undo can reach.
void pushSnapshot(AppState& s, const QImage& board) {
    s.drawingUndo.append(board.copy());
    while (s.drawingUndo.size() > kDrawingSnapshots)
        s.drawingUndo.removeFirst();
}

// Blends linearly from colour 1 at level 0 to colour 2 at level 1, dropping fractions: red from 81
// to 162 at level 0.5 is 121. The level must stay within 0 to 1 for the channels to stay valid.
QColor strokeColor(const AppState& s, double level) {
    const int r = int(s.paintColorR1 + level * (s.paintColorR2 - s.paintColorR1));
    const int g = int(s.paintColorG1 + level * (s.paintColorG2 - s.paintColorG1));
    const int b = int(s.paintColorB1 + level * (s.paintColorB2 - s.paintColorB1));
    return QColor(r, g, b);
}

// A non-empty drawingFolder means the board still owns that folder. senddrawing clears the name
// when it hands the folder over, so a later close does not delete files being uploaded.
void forgetFolder(AppState& s) {
    if (!s.drawingFolder.isEmpty())
        removeTempDir(s, s.drawingFolder);
    s.drawingFolder.clear();
}

ui::Button* makeButton(ui::ScreenPanel* panel, const QString& name, const QString& caption,
                       int right) {
    // The position is given by the right edge, so buttons 110 wide placed at steps of 120 have
    // gaps of 10.
    auto* b = panel->make<ui::Button>(name, right - 110, 34, 110, 40);
    b->setCaption(caption);
    return b;
}

} // namespace

// Scales each channel on its own, drops fractions and caps at 255: 0xA24F31 at 0.5 gives 0x512718.
// The factor must not be negative, as the result is converted to an unsigned value.
quint32 darkenColor(quint32 color, double factor) {
    auto channel = [factor](quint32 value) {
        return quint32(std::min(255.0, double(value) * factor));
    };
    return (channel((color >> 16) & 0xFF) << 16) | (channel((color >> 8) & 0xFF) << 8) |
           channel(color & 0xFF);
}

void startdrawing(AppState& s) {
    DrawingPanel* panel = s.drawingTab;
    if (panel == nullptr)
        return;
    auto* h =
        panel->make<BoardHolder>(QStringLiteral("boardHolder"), 0, 0, kBoardWidth, kBoardHeight);
    // A new QImage has undefined pixels; drawBackground at the end of this function fills it and
    // stores the first snapshot.
    h->board = QImage(kBoardWidth, kBoardHeight, QImage::Format_RGB32);
    panel->boardHolder = h;
    // Only the press handler is permanent. The move and release handlers are set by startDraw for
    // one stroke and removed by stopDraw.
    h->onPress = [&s](const QPointF& at) { startDraw(s, at); };

    auto* controls = new ui::ScreenPanel(QStringLiteral("drawingControls"), panel);
    // The control strip starts 40 above the board's lower edge and so covers that part of it.
    controls->setGeometry(0, kBoardHeight - 40, kBoardWidth, kBoardPanelHeight);
    controls->setBackground(QColor::fromRgb(panelColor));
    panel->controlPanel = controls;
    createSwatches(s);

    int right = kBoardWidth - 10;
    panel->drawClose =
        makeButton(controls, QStringLiteral("drawClose"), fixedtext::drawingClose, right);
    right -= 120;
    panel->drawPictures =
        makeButton(controls, QStringLiteral("drawPictures"), fixedtext::drawingPictures, right);
    right -= 120;
    panel->drawUndo =
        makeButton(controls, QStringLiteral("drawUndo"), fixedtext::drawingUndo, right);
    right -= 120;
    panel->drawSend =
        makeButton(controls, QStringLiteral("drawSend"), fixedtext::drawingSend, right);
    QObject::connect(panel->drawClose, &ui::Button::clicked, panel, [&s] { closedrawing(s); });
    QObject::connect(panel->drawPictures, &ui::Button::clicked, panel,
                     [&s] { loadImageHandler(s); });
    QObject::connect(panel->drawUndo, &ui::Button::clicked, panel, [&s] { undo(s); });
    QObject::connect(panel->drawSend, &ui::Button::clicked, panel, [&s] { exportHandler(s); });

    drawBackground(s);
    panel->hide();
}

void createSwatches(AppState& s) {
    DrawingPanel* panel = s.drawingTab;
    if (panel == nullptr || panel->controlPanel == nullptr)
        return;
    const int length = int(std::floor(0.8 * (kBoardPanelHeight / 2)));
    const int width = int(0.75 * length);
    for (int k = 0; k < int(swatchColors.size()); ++k) {
        const SwatchColors& c = swatchColors[size_t(k)];
        // A darken value above 0 replaces the table's first colour with a darkened second one.
        const quint32 color1 = c.darken > 0 ? darkenColor(c.color2, c.darken) : c.color1;
        auto* swatch = new ui::GradientSwatch(color1, c.color2, width, length, panel->controlPanel);
        swatch->setObjectName(QStringLiteral("swatch%1").arg(k + 1));
        // Centred on y 16 of the panel, so it spans 0 to 32.
        swatch->move(int(15 + (3 + 0.75 * length) * (k + 0.5)), 16 - length / 2);
        // The captured index is the swatch's place in panel->swatches, so the append order must
        // follow k. With a length of 32 the step is 27, putting the first two swatches at x 28 and
        // 55.
        QObject::connect(swatch, &ui::GradientSwatch::clicked, panel,
                         [&s, k] { swatchClickHandler(s, k); });
        panel->swatches.append(swatch);
    }
}

// Copies both end colours into AppState, where the next painted segment picks them up; parts
// already drawn keep their colour.
void swatchClickHandler(AppState& s, int swatch) {
    if (s.drawingTab == nullptr || swatch < 0 || swatch >= s.drawingTab->swatches.size())
        return;
    const ui::GradientSwatch* w = s.drawingTab->swatches[swatch];
    s.paintColorR1 = w->red1();
    s.paintColorG1 = w->green1();
    s.paintColorB1 = w->blue1();
    s.paintColorR2 = w->red2();
    s.paintColorG2 = w->green2();
    s.paintColorB2 = w->blue2();
}

void opendrawing(AppState& s, const QString& kind) {
    if (!s.netconnected) {
        showmsg(s, fixedtext::drawingOffline);
        return;
    }
    BoardHolder* h = holder(s);
    if (h == nullptr)
        return;
    // Any kind other than "GROUP" is treated as "IM".
    s.drawingKind = kind == QLatin1String("GROUP") ? QStringLiteral("GROUP") : QStringLiteral("IM");
    // The pop-up or panel the board was opened from goes, so it does not show again under it.
    ui::hide(s.mediaPopupTab);
    ui::hide(s.groupMoreTab);

    // The file the board becomes, in a fresh folder of its own.
    forgetFolder(s);
    // A throwaway job that serves only to form the file name; the one that is uploaded is made in
    // senddrawing.
    UploadJob job;
    job.target = s.drawingKind;
    job.peer = s.wuser;
    job.groupId = groupShown(s);
    const QString name = uploadFileName(s, job, QStringLiteral("IMG"), QStringLiteral(".jpg"));
    // No folder is made without a name, and a null folder covers both failures. The old folder is
    // already forgotten by then, so a failed opening leaves none registered.
    const QString folder = name.isNull() ? QString() : makeUploadFolder(s);
    if (folder.isNull()) {
        showmsg(s, s.errorsendingfile);
        return;
    }
    s.drawingFolder = folder;
    s.tempDir = folder;
    s.temp = folder + QLatin1Char('/') + name;
    s.imfilesendname = name;

    s.drawingTab->show();
    ui::raise(s.drawingTab);
}

void closedrawing(AppState& s) {
    // The board is wiped on closing, so the next opening starts white and with no undo history
    // from this drawing.
    erase(s);
    ui::hide(s.drawingTab);
    forgetFolder(s);
}

// Only prepares the stroke and paints nothing; whether it becomes a dot or a line is settled by
// the first move or the release.
void startDraw(AppState& s, const QPointF& at) {
    BoardHolder* h = holder(s);
    if (h == nullptr)
        return;
    DrawStroke& st = s.stroke;
    st = DrawStroke();
    st.start = st.lastRaw = st.smoothed = st.lastSmoothed = at;
    // Zero thickness makes the line start in a point and widen from there.
    st.lastThickness = 0;
    st.lastRotation = kPi / 2;
    st.colorLevel = 0;
    // With no previous movement the dot product in drawLine is 0, so the first move can never
    // count as a turn back.
    st.lastMove = QPointF(0, 0);
    st.moved = false;
    st.active = true;
    h->onMove = [&s](const QPointF& p) { drawLine(s, p); };
    h->onRelease = [&s](const QPointF&) { stopDraw(s); };
}

// Adds one segment per move. The painted band follows a smoothed point that trails the finger, and
// a tip kept apart from the board image bridges the gap between the two.
void drawLine(AppState& s, const QPointF& at) {
    BoardHolder* h = holder(s);
    DrawStroke& st = s.stroke;
    if (h == nullptr || !st.active)
        return;
    st.moved = true;
    const QPointF m = at - st.lastRaw;

    // A turn back restarts the smoothing at the turning point with a narrower band.
    if (QPointF::dotProduct(m, st.lastMove) < 0) {
        // The tip has to be painted in before the smoothed point jumps to the turning point, or
        // the stretch up to there would be missing.
        paintTipIn(*h);
        st.smoothed = st.lastSmoothed = st.lastRaw;
        // Half a turn reverses the edge offsets and the direction of the curve's bulge, matching
        // the new movement.
        st.lastRotation += kPi;
        st.lastThickness *= tipTaperFactor;
    }

    // Closes 0.3 of the gap to the finger. From rest, a move of 10 shifts the smoothed point by 3,
    // so the target thickness is 0.2 + 0.25 * 3 = 0.95 and the new thickness is 0.3 of that,
    // 0.285.
    st.smoothed += smoothingFactor * (at - st.smoothed);
    const QPointF d = st.smoothed - st.lastSmoothed;
    const double dist = std::hypot(d.x(), d.y());
    const double r1 = dist != 0 ? kPi / 2 + std::atan2(d.y(), d.x()) : 0;
    const double r0 = st.lastRotation;
    const double w0 = st.lastThickness;
    const double target = minThickness + thicknessFactor * dist;
    const double w1 = w0 + thicknessSmoothingFactor * (target - w0);
    // Offsets at right angles to the movement give the two edges of the band. Moving right gives a
    // rotation of half pi and so a purely vertical offset.
    const QPointF e0(w0 * std::cos(r0), w0 * std::sin(r0));
    const QPointF e1(w1 * std::cos(r1), w1 * std::sin(r1));

    // Faster strokes drift towards colour 2. A distance of 3 sets a target of 0.15, and from 0 the
    // level rises to 0.03; from a distance of 20 on the target is 1.
    const double targetLevel = std::min(1.0, colorChangeRate * dist);
    st.colorLevel += colorEasing * (targetLevel - st.colorLevel);
    const QColor color = strokeColor(s, st.colorLevel);

    // The curve bulges along the previous direction of movement.
    const QPointF c(controlReach * dist * std::sin(r0), -controlReach * dist * std::cos(r0));
    const QPointF control1 = st.lastSmoothed + e0 + c;
    const QPointF control2 = st.lastSmoothed - e0 + c;
    QPainterPath segment(st.lastSmoothed + e0);
    segment.quadTo(control1, st.smoothed + e1);
    segment.lineTo(st.smoothed - e1);
    segment.quadTo(control2, st.lastSmoothed - e0);
    segment.closeSubpath();
    {
        // The inner block ends this painter before anything else paints on the board. The
        // one-pixel outline keeps a band visible even when its thickness is close to 0.
        QPainter p(&h->board);
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(QPen(color, 1));
        p.setBrush(color);
        p.drawPath(segment);
    }

    // The live tip joins the smoothed band to the finger until it is painted in.
    const double t = tipTaperFactor * w1;
    // The tip is rebuilt on each move and replaces the previous one, so it leaves no trace on the
    // board until paintTipIn runs.
    h->tipRound = QPainterPath();
    h->tipRound.addEllipse(at, t, t);
    QPainterPath join(st.smoothed + e1);
    join.lineTo(at + tipTaperFactor * e1);
    join.lineTo(at - tipTaperFactor * e1);
    join.lineTo(st.smoothed - e1);
    join.closeSubpath();
    h->tipJoin = join;
    h->tipColor = color;

    // Saved last, because everything above needs the values of the previous move.
    st.lastSmoothed = st.smoothed;
    st.lastRotation = r1;
    st.lastThickness = w1;
    st.lastMove = m;
    st.lastRaw = at;
    h->update();
}

void stopDraw(AppState& s) {
    BoardHolder* h = holder(s);
    DrawStroke& st = s.stroke;
    if (h == nullptr || !st.active)
        return;
    // A press without a move becomes a dot in colour 1, with a random radius from 1.5 up to just
    // under 3. Its painter ends with this block, before paintTipIn opens another.
    if (!st.moved) {
        const double radius = dotRadius * (0.75 + 0.75 * s.dotRandom.generateDouble());
        QPainter p(&h->board);
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(s.paintColorR1, s.paintColorG1, s.paintColorB1));
        p.drawEllipse(st.start, radius, radius);
    }
    st.active = false;
    h->onMove = nullptr;
    h->onRelease = nullptr;
    // The tip goes in before the snapshot is taken; otherwise an undo back to this state would
    // lose the end of the stroke.
    paintTipIn(*h);
    h->clearTip();
    pushSnapshot(s, h->board);
    h->update();
}

void undo(AppState& s) {
    BoardHolder* h = holder(s);
    if (h == nullptr)
        return;
    // The last snapshot is the state after the latest stroke, so it is dropped and the one before
    // restored. One snapshot always remains as the floor: the white board, or the oldest still
    // kept.
    if (s.drawingUndo.size() > 1) {
        s.drawingUndo.removeLast();
        h->board = s.drawingUndo.last().copy();
    }
    h->clearTip();
}

void drawBackground(AppState& s) {
    BoardHolder* h = holder(s);
    if (h == nullptr)
        return;
    {
        QPainter p(&h->board);
        QRadialGradient white(QPointF(kBoardWidth / 2.0, kBoardHeight / 2.0), kBoardHeight);
        white.setColorAt(0, Qt::white);
        white.setColorAt(1, Qt::white);
        p.fillRect(h->board.rect(), white);
    }
    // Starts the history afresh with the blank board as its only entry, so earlier drawings cannot
    // be brought back by undo.
    s.drawingUndo.clear();
    pushSnapshot(s, h->board);
    h->update();
}

void erase(AppState& s) {
    if (BoardHolder* h = holder(s))
        h->clearTip();
    // Ends a stroke in progress, so a move that still arrives is ignored by drawLine instead of
    // marking the clean board.
    s.stroke.active = false;
    drawBackground(s);
}

void loadImageHandler(AppState& s) {
    MediaPicker* picker = s.platform.picker;
    if (picker == nullptr || !picker->canBrowseImages()) {
        showmsg(s, fixedtext::noGallery);
        return;
    }
    s.mediatype = QStringLiteral("IMAGE");
    picker->browseImage([&s](const QString& path) { importDrawingPicture(s, path); }, [] {}, [] {});
}

// Returns false and leaves the board untouched when there is no board or the file cannot be
// opened, is too large or does not decode.
bool importDrawingPicture(AppState& s, const QString& path) {
    BoardHolder* h = holder(s);
    if (h == nullptr)
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxImportBytes)
        return false;
    // Reading one byte past the limit shows up a file that holds more than its reported size,
    // without loading all of it.
    const QByteArray bytes = file.read(kMaxImportBytes + 1);
    if (bytes.size() > kMaxImportBytes)
        return false;
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The limit is in megabytes at 4 bytes per pixel: 200,000,000 bytes give 190, plus 1 for the
    // fraction dropped. The setting is static in Qt, so it also applies to other image readers in
    // the process.
    reader.setAllocationLimit(int(kMaxImportPixels * 4 / (1024 * 1024)) + 1);
    // The size comes from the header, before any decoding, and an image that does not state it is
    // refused. The product is taken in 64 bits so that huge sides cannot overflow: 8000 by 6000
    // passes, 10000 by 6000 does not.
    const QSize size = reader.size();
    if (!size.isValid() || qint64(size.width()) * size.height() > kMaxImportPixels)
        return false;
    const QImage picture = reader.read();
    if (picture.isNull())
        return false;
    // Stretched over the whole board; the next stroke's snapshot takes it in.
    QPainter p(&h->board);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    p.drawImage(QRect(0, 0, kBoardWidth, kBoardHeight), picture);
    p.end();
    h->update();
    return true;
}

void exportHandler(AppState& s) {
    displaytoast(s, fixedtext::sendingDrawing, QStringLiteral("S"));
    // The drawing is read when the timer fires, not now, so senddrawing checks again that the
    // board is still open.
    s.platform.timers->startOneShot(1000, [&s] { senddrawing(s); });
}

void senddrawing(AppState& s) {
    BoardHolder* h = holder(s);
    // Only an open board has a file to become; a second Send before the first went is dropped.
    if (h == nullptr || s.drawingFolder.isEmpty())
        return;
    ui::hide(s.drawingTab);
    QByteArray jpeg;
    {
        // The buffer writes into jpeg and is closed at the end of this block, before the bytes are
        // decoded again below.
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        h->board.save(&buffer, "JPEG", 90);
    }

    const QString kind = s.drawingKind;
    const bool group = kind == QLatin1String("GROUP");
    s.sendfiletype = kind;
    s.mediatype = QStringLiteral("IMAGE");
    auto job = makeUploadJob(s, kind, s.mediatype);
    // Name and folder were fixed in opendrawing; the job takes them over so the upload uses the
    // place reserved there.
    job->fileName = s.imfilesendname;
    job->tempDir = s.drawingFolder;
    job->filePath = s.platform.files->absolutePath(
        FileStore::Root::AppStorage, s.drawingFolder + QLatin1Char('/') + s.imfilesendname);
    RequestVars vars;
    vars.set(QStringLiteral("date"), uploadDate(s.platform.clock->now().toLocalTime()));
    vars.set(QStringLiteral("user"), s.user);
    vars.set(QStringLiteral("epwd"), s.epwd);
    vars.set(QStringLiteral("v"), s.dbappversion);
    if (group) {
        // A group upload carries the group id and an empty "wu"; one to a person carries the peer
        // and that peer's version instead.
        vars.set(QStringLiteral("type"), QStringLiteral("IMAGE"));
        vars.set(QStringLiteral("gid"), job->groupId);
        vars.set(QStringLiteral("wu"), QStringLiteral(""));
    } else {
        vars.set(QStringLiteral("type"), QStringLiteral("imfile"));
        vars.set(QStringLiteral("wuv"), getuserversion(s, job->peer));
        vars.set(QStringLiteral("wu"), job->peer);
    }
    job->vars = vars;
    // The pipeline owns the folder from here and deletes it when the upload ends.
    s.drawingFolder.clear();
    s.tempDir = job->tempDir;
    s.temp = job->tempDir + QLatin1Char('/') + job->fileName;
    s.pendingUpload = job;
    // The picture handed on is decoded from the JPEG bytes, so it already has the compression of
    // quality 90. The job is registered in pendingUpload before this call.
    imgLoaderComplete(s, QImage::fromData(jpeg, "JPEG"));
    // Wipes the board for its next use; the picture handed on is separate from it.
    erase(s);
}

} // namespace ozlet
