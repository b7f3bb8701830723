#pragma once
// The settings file of the image vectorizer ("ImageVectorizer.ini", section
// "ImageVectorIni"): the mode last used and the smallest object size. Every
// value is read within its range; one outside takes the default.
#include <QString>

struct TVectorizerSettings {
    bool LineChecked = true;
    bool SurfaceChecked = false;
    int ObjectSize = 30;  // 0 to 100 contour points
    static constexpr int kMinObjectSize = 0, kMaxObjectSize = 100;

    static TVectorizerSettings Read(const QString& path);
    bool Write(const QString& path) const;
};
