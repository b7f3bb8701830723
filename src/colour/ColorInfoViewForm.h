#pragma once
// "Color Info": what a colour book holds about one of its colours, one line a
// tag (caption and text), a chip of the colour and its red, green and blue
// values with their cyan, magenta and yellow complements. The colour book
// window fills it, shows it modally and frees it.
#include <QDialog>
#include <QList>
#include <cstdint>

class QGridLayout;
class QLabel;
class QPushButton;
class QWidget;
class TSvShape;

class TColorInfoViewForm : public QDialog {
    Q_OBJECT
public:
    explicit TColorInfoViewForm(QWidget* owner = nullptr);
    ~TColorInfoViewForm() override;

    // One line more: the caption at the left margin, the value from the middle.
    void AddLine(const QString& caption, const QString& value);
    void SetColorValues(std::uint8_t red, std::uint8_t green, std::uint8_t blue);
    int LineCount() const { return LineCount_; }

    QWidget* ColorNamePanel = nullptr;
    QWidget* ColorChipPanel = nullptr;
    TSvShape* ShapeLibrarySearch = nullptr;
    QWidget* ColorValuePanel = nullptr;
    QLabel* lbCyanValue = nullptr;
    QLabel* lbMagentaValue = nullptr;
    QLabel* lbYellowValue = nullptr;
    QLabel* lbRedValue = nullptr;
    QLabel* lbGreenValue = nullptr;
    QLabel* lbBlueValue = nullptr;
    QWidget* OKPanel = nullptr;
    QPushButton* sbOK = nullptr;

public Q_SLOTS:
    void FormShow();
    void sbOKClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    int LeftMargin = 20;
    int TopMargin = 20;
    QGridLayout* Lines = nullptr;   // a caption and its value a row
    int LineCount_ = 0;
    QList<QLabel*> Labels;
};
