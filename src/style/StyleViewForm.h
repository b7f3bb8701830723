#pragma once
// The style view window: garment drawings of the combination results shown
// enlarged in one of five layouts (two large images side by side, two or
// four smaller ones in a row). The combination result
// window fills the images and shows it; any key or a click on an image
// closes it (it is hidden, not freed). It lies over the work left of the
// result window and the tool windows, its pictures as large as that room holds.
#include <QLabel>
#include <QWidget>
#include <array>

class QMenu;

class TStyleViewForm : public QWidget {
    Q_OBJECT
public:
    explicit TStyleViewForm(QWidget* owner = nullptr);
    ~TStyleViewForm() override;

    // 0 and 2: the two large images; 1 and 3: the left column of the small
    // ones; 4: all four small ones. Any other kind only centres the window.
    void SetViewType(int kind);
    // With a note, the window says it in place of the pictures, at the
    // note's size (nothing to show); an empty note shows the pictures again.
    void ShowNote(const QString& note);
    void CloseView();
    int ViewType() const { return viewType; }
    // Image1 .. Image6.
    QLabel* Image(int number) const { return images_[std::size_t(number - 1)]; }
    // How far picture `number` is shrunk from its full size to fit the room (1 at full size).
    double PictureScale(int number) const;

    QWidget* Panel1 = nullptr;
    QWidget* Panel2 = nullptr;
    QMenu* StyleViewPopupMenu = nullptr;
    // Open (1) or Merge (0) of the shown results, for the result window.
    std::function<void(int viewType, int open)> OnViewAction;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The window's place: over the work with its pictures, beside it with a note.
    void Place();
    // The full size of picture `number` (1 .. 6).
    static QSize PictureSize(int number);

    // The shown pictures made as large as `room` (the window's inside) holds them.
    void FitPictures(QSize room);

    int viewType = -1;
    QLabel* note_ = nullptr;
    std::array<QLabel*, 6> images_{};
};

// The one style view window in use; null when there is none.
extern TStyleViewForm* StyleViewForm;
