#pragma once
// The picture window shown while the program starts. Its picture comes from
// the Bin folder of the data root; without one it shows a plain window with
// the program's name, and start-up goes on either way.
#include <QWidget>

class QLabel;

class Tsplash : public QWidget {
    Q_OBJECT
public:
    static constexpr int DesignWidth = 518;
    static constexpr int DesignHeight = 412;

    // Reads the data root and the picture folder (start-up values must be read).
    explicit Tsplash(QWidget* parent = nullptr);
    // A window showing the picture of `pictureFolder` (for callers that know it).
    Tsplash(const QString& dataRoot, const QString& pictureFolder, QWidget* parent = nullptr);

    // True when the picture was loaded and sized the window.
    QLabel* imgSplash = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Build();
    void CentreOnScreen();
    void LoadPicture(const QString& dataRoot, const QString& pictureFolder);

};
