#pragma once
// Tests over the shared corpus of real FLIC files: its folder and its
// manifest, read with Qt's JSON reader; the test is skipped when the corpus
// is not there. Header-only, so that only the tests that use it need QtCore.

#include "TestDoubles.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include <string>

class TCorpusFixture : public testing::Test {
protected:
    void SetUp() override
    {
        Folder = CorpusFolder();
        if (Folder.empty())
            GTEST_SKIP() << "the shared corpus is not there";
        QFile File(QString::fromStdString(Folder + "/manifest.json"));
        ASSERT_TRUE(File.open(QIODevice::ReadOnly)) << "cannot read the corpus manifest";
        Manifest = QJsonDocument::fromJson(File.readAll()).object();
    }

    std::string Folder;
    QJsonObject Manifest;
};
