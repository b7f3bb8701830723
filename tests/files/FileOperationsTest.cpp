// The file manager's operations on several files stop where the user cancels:
// the files before stay done, the rest are not touched.
#include "files/FileOperations.h"

#include "platform/MessagePresenter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class TOkAnswers : public platform::TMessagePresenter {
public:
    int Present(const platform::TMessageRequest&) override { return platform::mrOk; }
};

class FileOperations : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        Reset();
    }
    // Four files in "from", nothing in "to".
    void Reset() {
        QDir(To()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(From()) && QDir().mkpath(To()));
        paths.clear();
        for (const char* name : {"a.tex", "b.tex", "c.tex", "d.tex"}) {
            QFile file(QDir(From()).filePath(name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(name);
            paths << file.fileName();
        }
        told.clear();
    }
    QString From() const { return dir.filePath("from"); }
    QString To() const { return dir.filePath("to"); }
    // Which of a..d are in `folder`, as "ab--".
    static QString Present(const QString& folder) {
        QString present;
        for (const char* name : {"a.tex", "b.tex", "c.tex", "d.tex"})
            present += QFileInfo::exists(QDir(folder).filePath(name)) ? QChar(QLatin1Char(name[0])) : QChar(u'-');
        return present;
    }
    // A step that lets `allowed` files through, counting what it was told.
    TFileStep StopAfter(int allowed) {
        return [this, allowed](int index, int count) {
            told.push_back({index, count});
            return index < allowed;
        };
    }
    QTemporaryDir dir;
    QStringList paths;
    std::vector<std::pair<int, int>> told;
    TOkAnswers answers;
    platform::TScopedPresenter scope{&answers};
};

TEST_F(FileOperations, APasteStopsWhereItIsCancelled) {
    struct {
        bool move;
        int allowed;
        int done;
        const char* target;
        const char* source;
    } const cases[] = {
        {false, 4, 4, "abcd", "abcd"},
        {false, 2, 2, "ab--", "abcd"},
        {true, 3, 3, "abc-", "---d"},
        {true, 0, 0, "----", "abcd"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.move ? "move " : "copy ") << c.allowed);
        Reset();
        EXPECT_EQ(PasteFiles(paths, To(), c.move, StopAfter(c.allowed)), c.done);
        EXPECT_EQ(Present(To()), c.target);
        EXPECT_EQ(Present(From()), c.source);
        ASSERT_FALSE(told.empty());
        EXPECT_EQ(told.front(), std::make_pair(0, 4));
        EXPECT_EQ(int(told.size()), std::min(c.allowed + 1, 4));
    }
}

TEST_F(FileOperations, ADeleteOfSeveralFilesStopsWhereItIsCancelled) {
    const QStringList names{"a.tex", "b.tex", "c.tex"};
    EXPECT_TRUE(DeleteFilesAsked(From(), names, StopAfter(1)));
    EXPECT_EQ(Present(From()), "-bcd");
    EXPECT_EQ(told, (std::vector<std::pair<int, int>>{{0, 3}, {1, 3}}));
    // Cancelled before the first file: nothing moved, and it says so.
    told.clear();
    EXPECT_FALSE(DeleteFilesAsked(From(), {"b.tex", "c.tex"}, StopAfter(0)));
    EXPECT_EQ(Present(From()), "-bcd");
}

} // namespace
