#pragma once
// The vector tool window's settings files in the settings folder:
// VectorArrowLine.ini (the arrow caps of new lines), VectorSpray.ini (the
// outline, spray and motif spray panels) and VectorText.ini (the text
// panel). Every value read is held to the range its control takes; a
// missing file or key gives the default. Each file is written whole through
// the atomic save.
#include <QString>

struct TVectorArrowSettings {
    bool Fill = true;
    bool Both = false;
    int WidthScale = 3;  // 1 .. 30
    int Width = 1;       // 1 .. 50
    int Height = 1;      // 1 .. 50

    static TVectorArrowSettings Read(const QString& path);
    bool Write(const QString& path) const;
};

struct TVectorSpraySettings {
    double OutlineCount = 0, OutlineMargin = 0;
    int ShapeIndex = 0, PositionIndex = 0;
    bool UseCount = true;
    double Count = 5;     // read and written while UseCount is on
    double Spacing = 0;   // centimetres, while UseCount is off
    int MotiveMode = 0;
    double MotiveCount = 5, MotiveGap = 100, MotiveProportion = 100;
    bool MotiveCurveContinuous = false;

    static TVectorSpraySettings Read(const QString& path);
    bool Write(const QString& path) const;
};

struct TVectorTextSettings {
    QString FontName;        // empty: the caller's default font
    int SizeIndex = 7;       // the 12-point entry
    int StyleIndex = 0;
    int WidthGapIndex = 6;   // the 100 percent entries
    int HeightGapIndex = 6;
    bool Antialias = true;   // on when there is no file

    // `customSize`, `customWidthGap`, `customHeightGap`: the values typed into
    // the lists' "Other" entries; index 0 takes the default while its value is 0.
    static TVectorTextSettings Read(const QString& path, int customSize, int customWidthGap, int customHeightGap);
    bool Write(const QString& path) const;
};

// The list sizes the indices are held to.
constexpr int kVectorFontSizeEntries = 16;  // "Other", a separator, 14 sizes
constexpr int kVectorGapEntries = 12;       // "Other", a separator, 10 percentages
