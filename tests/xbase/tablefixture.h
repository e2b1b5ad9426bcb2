// Shared helpers of the xBase tests: a temporary folder and the archive-shaped table.
#pragma once

#include "platform/xbase/dbserver.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace xbasetest {

xbase::DbStructure archiveStructure();

class TableTest : public ::testing::Test {
protected:
    QString path(const QString &name) const { return dir_.filePath(name); }
    // Creates the archive table with its three orders and returns the open server.
    std::unique_ptr<xbase::DbServer> createArchive(const QString &name = QStringLiteral("arch"));
    // Appends one archive record with the given key parts and a binary memo.
    static void addRecord(xbase::DbServer &db, const QString &media, const QString &label, const QString &folder,
                          const QString &file, const QByteArray &rgb = QByteArray());

    QTemporaryDir dir_;
};

} // namespace xbasetest
