#pragma once
// Where the characters of a text box stand. Every length is in image pixels;
// a window maps the results to its screen with its own zoom and scroll.
//
// Straight text: line 0's base line starts at (BoxLeft, BoxTop); each
// character takes Advance * CharGap from the current x; a line break (13)
// sends x back to BoxLeft and moves the base down by the new line's Height *
// 0.8 * the break's LineGap. A box turned by Angle degrees (counterclockwise
// on the screen) turns about (CentreX, CentreY).
// Text on a path: each character's centre lies half the sum of its own and
// the previous character's advances further along the path; the layout
// stores the place and the direction in the character (OnPath, Place).
#include "vector/core/objects/VecData.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPointF>

#include <memory>

// A line's body, from its base line up: 0.8 of its height. The next base
// line lies a body lower, times the gap of the record that ended the line.
inline constexpr double kLineBody = 0.8;
inline double LineStepOf(int height, float lineGap) { return height * kLineBody * double(lineGap); }

// Whether the record ends its line.
inline bool IsLineBreak(const TWordData& w) { return w.CharLength == 1 && w.Char[0] == 13; }
// The width a character takes on its line.
inline double CharAdvance(const TWordData& w) { return w.Advance * double(w.CharGap); }

// The font a character is measured and drawn in; `face` replaces the
// record's own face when it is not empty. Fonts stop short of the tallest
// text a design keeps (a font of 65,536 pixels comes as a stand-in's small
// box), so a record taller than kLargestFontPixels gets its font at that
// size, and what the font measures and outlines is `scale` times larger:
// outlines are not hinted, so they scale exactly.
inline constexpr int kLargestFontPixels = 16384;
struct TRecordFont {
    QFont font;
    double scale = 1.0;
};
TRecordFont FontOfRecord(const TLogFontW& font, const QString& face = {});
// The height of a line in the record's font, in image pixels.
double RecordLineHeight(const TLogFontW& font);
// How far the font of a plain text (kind 4) reaches below its baseline, in
// image pixels: the renderer stands the baseline this far above the
// object's top. 0 without a GUI application (no fonts to measure).
double PlainTextDescent(const TLogFontW& font);
// How far a plain text of `text` in `font` advances along its baseline, in
// image pixels (without a GUI application 0.6 of the height a character),
// for many texts in few fonts: the metrics of the last font are kept.
class TPlainTextAdvances {
public:
    double Of(const TLogFontW& font, const QString& text);

private:
    TLogFontW font_{};
    std::unique_ptr<QFontMetricsF> metrics_;
    double scale_ = 1.0;
};
// Width, Height and Advance of a record from its font and character.
void MeasureRecord(TWordData& w, const QString& face = {});

// The base line y of `line` of a straight box; line 0 is BoxTop.
double LineBaseY(const TVecData& text, int line);

// Where the caret before character `pos` stands: the x on its line's base,
// the line and its height. A position past the characters gives the start
// of the text (line 0 at BoxLeft, BoxTop).
struct TCaretPlace {
    double x = 0.0, y = 0.0;
    int line = 0;
    int height = 0;
    int pos = 0;
};
TCaretPlace CaretAtIndex(const TVecData& text, int pos);

// The frame of a straight box from its Bounds (turned by Angle), or the
// places of the characters along the path the text runs on.
void MakeTextBoxPointList(TVecData& text);
// The top, right and bottom of a straight box from its characters: right
// the furthest x reached, bottom the last base plus 0.2 of the last line's
// height when the text holds a line break.
void FitTextBoxBounds(TVecData& text);

// Line heights from their measured characters, the character count, the
// box's bounds and outline after an edit.
void FitTextLines(TVecData& text);
// A text box read from outside: every character measured in this machine's
// fonts, then the box laid out.
void LayOutTextBox(TVecData& text);
// The rectangle that covers what is drawn of an object: a text on a path
// the path's bounds widened by three first-line heights, a turned box its
// turned frame, a motif its bounds widened by its children's half diagonal.
TVecRect GetVecDataRect(const TVecData& object);

// Whether the image point lies in the box: unturned boxes edges included,
// turned boxes edges excluded, text on a path near one of its placed characters.
bool PtInTextBox(const TVecData& text, QPointF p);
// The caret position a click at `p` gives. For a straight box `place` gets
// the caret's x, base and line; `lastLine` is the box's last line index
// (the end of that line is a further candidate). For a text on a path only
// `place.pos` is set: after the nearest placed character when the click lies
// ahead of it along the path, before it otherwise; 0 when no character is near.
TCaretPlace CaretFromPoint(const TVecData& text, QPointF p);
// The caret on `line` of a straight box nearest to x: the start of each
// character is a candidate, and so is the end of the line when it is the
// last line (other lines end before their break).
TCaretPlace CaretOnLine(const TVecData& text, int line, double x);
// Where the caret before character `pos` of a text on a path stands: after
// the centre of the character before it by half its advance, along the
// path (before the first character, half its advance back from its centre).
QPointF CaretPointOnPath(const TVecData& text, int pos);
// The index of the box's last line (0 without lines).
int LastLineOf(const TVecData& text);
