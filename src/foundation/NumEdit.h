#pragma once
// The program's single-line numeric field. It accepts only what can become a
// number, keeps the number beside the text, can hold it inside a range, limits
// decimals, and lets an empty field stand for a chosen value. Its decimal
// point is '.', typed or pasted as either separator.
#include <QLineEdit>
#include <QString>

class QMenu;

enum TRangeOverAction { keepOldValue, changeRangeValue };

// Text of a value in general form: up to `digits` significant digits, no
// trailing zeros ("100", "1.5", "0.25"), '.' as decimal separator.
QString FormatGeneral(double value, int digits);
// Whole-string parses: optional sign, digits; decimals allow one '.'.
// A lone "." reads as 0 so that '.' can start a decimal entry.
bool ParseIntegerText(const QString& text, int& out);
bool ParseDecimalText(const QString& text, double& out);

class TNumEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TNumEdit(QWidget* parent = nullptr);

    double Value() const { return FValue; }
    void SetValue(double v);
    int IntValue() const;

    int MaxLen() const { return FMaxLen; }
    void SetMaxLen(int n);
    bool CheckRange() const { return FCheckRange; }
    void SetCheckRange(bool v) { FCheckRange = v; }
    bool IntegerOnly() const { return FIntegerOnly; }
    void SetIntegerOnly(bool v) { FIntegerOnly = v; }
    bool AllowBlank() const { return FAllowBlank; }
    void SetAllowBlank(bool v) { FAllowBlank = v; }
    double BlankValue() const { return FBlankValue; }
    void SetBlankValue(double v) { FBlankValue = v; }
    int Decimals() const { return FDecimals; }
    void SetDecimals(int v) { FDecimals = v; }
    double Min() const { return FMin; }
    void SetMin(double v) { FMin = v; }
    double Max() const { return FMax; }
    void SetMax(double v) { FMax = v; }
    Qt::Alignment Alignment() const { return FAlignment; }
    void SetAlignment(Qt::Alignment a);
    TRangeOverAction RangeOverAction() const { return FRangeOverAction; }
    void SetRangeOverAction(TRangeOverAction a) { FRangeOverAction = a; }

    // As wide as `characters` digits (7 unless set): a number needs less
    // room than a line of text.
    void SetWidthInCharacters(int characters);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // Pastes `text` over the selection when the result is a valid entry for
    // this field; otherwise nothing changes. Returns whether it was kept.
    bool PasteText(const QString& text);
    // The edit menu whose Paste goes through PasteText (caller owns it).
    QMenu* CreateCheckedContextMenu();

Q_SIGNALS:
    void OnChange(QObject* sender);
    void OnExit(QObject* sender);
    void OnKeyDown(QObject* sender, int key, Qt::KeyboardModifiers shift);
    void OnKeyUp(QObject* sender, int key, Qt::KeyboardModifiers shift);
    void OnKeyPress(QObject* sender, QChar key);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void Change();
    void CheckText();
    bool DecimalsCheck(const QString& text) const;
    bool RangeInForce() const { return FCheckRange && FMax > FMin; }
    void ClampToRange();
    void JudgeKey(QChar key);
    bool IsValidEntry(const QString& text) const;
    void ReplaceText(const QString& text);

    bool FAccept = false;
    bool FIntegerOnly = true;
    bool FAllowBlank = true;
    bool FCheckRange = false;
    int FDecimals = 0;
    int FMaxLen = 15;
    int FWidthChars = 7;
    double FBlankValue = 0;
    double FOldValue = 0;
    double FValue = 0;
    double FMin = 0;
    double FMax = 0;
    bool FKeyPressed = false;
    int FSaveSelStart = 0;
    Qt::Alignment FAlignment = Qt::AlignRight;
    TRangeOverAction FRangeOverAction = keepOldValue;
    int changeDepth_ = 0;
};
