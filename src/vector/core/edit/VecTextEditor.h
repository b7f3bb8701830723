#pragma once
// The text editor of the vector layer: the text box being edited, its caret
// and selection, the style typed characters take, the attributes of the
// selected ones, the text clipboard and texts along paths. The engine holds
// one (TVecDraw::TextEditor) and lends it its current layer, undo and
// repaints; its commands are in text/. Caret and anchor are in image pixels:
// the window maps them to its screen.
#include "platform/PixelTypes.h"
#include "vector/core/objects/VecData.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class TGetVectorFontName;
class TVecDraw;

class TVecTextEditor {
public:
    explicit TVecTextEditor(TVecDraw& engine);
    TVecTextEditor(const TVecTextEditor&) = delete;
    TVecTextEditor& operator=(const TVecTextEditor&) = delete;
    ~TVecTextEditor();

    std::int32_t EditTextIndex = -1;     // the edited text's index; a pending box's future index
    bool TextEditing = false;
    std::int32_t CaretPos = 0;           // before the character of this index
    std::int32_t CaretLine = 0;
    double CaretX = 0.0, CaretY = 0.0;   // on the base of the caret line
    std::int32_t CaretHeight = 0;
    std::int32_t SelStart = 0, SelEnd = 0;          // anchor and moving end
    std::int32_t SelStartLine = 0, SelEndLine = 0;
    double AnchorX = 0.0, AnchorY = 0.0;
    std::int32_t SelCount = 0;
    bool KeySelecting = false;           // a mouse or Shift selection runs
    bool HasSelection = false;
    std::int32_t LastLine = 0;
    std::int32_t EditTextAngle = 0;
    std::int32_t EditTextCenterX = 0, EditTextCenterY = 0;
    // The window's current text settings: font, colour and gaps of typed characters.
    TWordData TextStyle;
    // The "Anti-Alias" choice new texts take.
    bool TextAntialias = true;
    // The face of characters whose own face is not installed.
    QString ReplaceFontName;
    // The copied characters and their text.
    std::vector<std::unique_ptr<TWordData>> ClipChars;
    QString ClipText;
    // The edited text took its record in this run of edits, in the latest
    // step: any other step, or another text entered, ends the run.
    bool TextChangeRecorded = false;
    bool TextSelecting1 = false, TextSelecting2 = false;
    // A new text box not yet in the object list: its copy enters the list
    // when the first key is typed.
    std::unique_ptr<TVecData> PendingTextBox;

    // Records the text box being edited, once per run of edits.
    void TextModUndoSave();
    // Puts the caret of the edited text before character `caret`; past the
    // characters it goes to the start of the text.
    void UpdateCaretScreenPos(std::int32_t caret);
    // The undo put the text at `index` back: it is edited again, its caret at `caret`.
    void ResumeTextEditing(std::int32_t index, std::int32_t caret);

    // Text boxes and the mouse (VecTextBox.cpp); points in image pixels.
    // A click on empty canvas starts a pending box; a click into a box starts
    // editing it with the caret at the click.
    void AddTextBox(std::int32_t x, std::int32_t y);
    // The first text of the current window under the point; -1 for none.
    std::int32_t FindTextBoxAt(std::int32_t x, std::int32_t y) const;
    bool PtInTextBox(std::int32_t x, std::int32_t y, const TVecData& text) const;
    // Moves the caret to the click and returns its position.
    std::int32_t GetCaretFromPoint(std::int32_t x, std::int32_t y, const TVecData& text);
    // The drag of a selection: its moving end follows the caret.
    void UpdateTextSelection(std::int32_t x, std::int32_t y);
    // The button let go: the gesture ends, editing goes on.
    void ResetCaretColor(std::int32_t x, std::int32_t y);
    // Whether the mouse at the point wants the text cursor (over a text box).
    bool SetTextCursor(std::int32_t x, std::int32_t y) const;

    // Editing (VecTextEdit.cpp). Keys are the virtual-key codes of the
    // navigation keys (Page Up 0x21 .. Down 0x28) and Delete (0x2E).
    void KeyDownInTextBox(std::uint16_t key);
    // A typed character: Backspace (8), Enter (13), or one to insert at the
    // caret in TextStyle (the selection is replaced); Tab, 10 and Escape do nothing.
    void TypeCharacter(char16_t c);
    void SetCaretPoz(int dx, int dy, TVecData& text);
    void DeSelectedTextProc(TVecData* text);
    // Every character of the text being edited selected, the caret after the last (Ctrl+A).
    void SelectAllText();
    void ResetTextAnchor(TVecData& text);
    void RepaintTextBox(const TVecData* text);
    // The text being edited: a list object of kind 5, else null.
    TVecData* EditedText() const;
    // The character the caret stands before (the last one at the end), or null.
    const TWordData* CaretAttributes() const;

    // Character attributes of the selection (VecTextAttributes.cpp).
    void ChangeFontSeletedWordData(const QString& face);
    void ChangeSizeSeletedWordData(std::int32_t pixelHeight);
    void ChangeStyleSeletedWordData(bool bold, bool italic);
    void ChangeWGapSeletedWordData(std::int32_t percent);
    // The selected characters of the edited text take `colour` (0x00BBGGRR) in
    // one undo step; nothing without a selection.
    void ChangeColorSeletedWordData(platform::COLORREF colour);
    void ChangeHGapSeletedWordData(std::int32_t percent);
    // Checks the faces of every text of `objects` (null: the current
    // layer's) against the installed fonts, asking once: on load whether to
    // draw missing faces in ReplaceFontName, on save whether to store that
    // face. False when the load question was refused.
    bool FontCheckAndChange(bool saving, TVecDataList* objects = nullptr);
    // The fonts offered for vector text, made on first use.
    TGetVectorFontName& VectorFonts();
    // Takes `fonts` as the fonts offered; when the system listed no scalable
    // font the user is told that texts are drawn in the general font.
    void UseVectorFonts(std::unique_ptr<TGetVectorFontName> fonts);

    // The text clipboard (VecTextClipboard.cpp): plain UTF-8 text, and the
    // characters with their attributes while the copy is this program's own.
    void CopySelectedWordData();
    void PasteSelectedWordData(TVecData& text, const QString& pasted);
    void PasteTextString(const QString& pasted);
    // Pastes what the clipboard holds into the edited text.
    void PasteFromClipboard();

    // Text along a path (VecCurveText.cpp).
    TVecData* GetSelectedCurvedData() const;
    TVecData* GetSelectedTextData() const;
    TVecData* GetLastCurvedData() const;
    // Makes a new text on a copy of `path` (which leaves the list) and starts
    // editing it; its undo records join the open step unless `newStep`.
    void MakeCurveTextFromObject(TVecData& path, bool newStep = true);
    void SetTextSelected(TVecData& text);

private:
    TVecDataList* Objects() const;
    void CommitPendingBox();
    void InsertRecord(TVecData& text, std::unique_ptr<TWordData> record);
    void DeleteRecordAt(TVecData& text, int pos);
    void DeleteInTextBox(TVecData& text);
    void RelayOut(TVecData& text);
    TVecData* TextForKey();
    void PlaceCaret(const TVecData& text, int pos);
    void RepaintWholeView();
    std::unique_ptr<TWordData> StyledRecord(char16_t c) const;
    template <class Change> void ChangeSelection(bool selectedOnly, const Change& change);

    TVecDraw& engine_;
    std::unique_ptr<TGetVectorFontName> vectorFonts_;
};
