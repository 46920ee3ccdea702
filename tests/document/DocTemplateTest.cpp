/*
 * Opens a document file through the document template and follows the template's list of open
 * documents: a second open gives the same object, a failed open leaves no entry, and deleting the
 * document removes its own.
 */
#include "DocFixtures.h"
#include "support/TempDir.h"
#include "document/CorvaneDoc.h"
#include "document/DownloadWriter.h"
#include "platform/DocTemplate.h"

#include <gtest/gtest.h>

TEST(DocTemplate, OpensOnceAndDropsFailures)
{
    TempDir dir;
    CDeviceInfo2 d;
    FillTwoChannelGen2(d);
    d.m_dwRecordCount = 2;
    // Two records of two recorded channels make four values.
    std::vector<float> values(4, 1.0f);
    CString path = WriteDownloadedDocument(&d, CString(dir.file("t.qvd")), 2, values.data(), nullptr);
    CMultiDocTemplate templ(129, [] { return new CCorvaneDoc; }, nullptr, nullptr);
    CDocument* first = templ.OpenDocumentFile(path);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(static_cast<CCorvaneDoc*>(first)->GetRecordBlock().nCount, 2u);
    EXPECT_EQ(templ.OpenDocumentFile(path), first); // the open document again
    EXPECT_EQ(templ.OpenDocumentFile(CString(dir.file("missing.qvd"))), nullptr);
    EXPECT_EQ(templ.GetDocuments().size(), 1u);
    EXPECT_EQ(first->GetTitle(), u"t.qvd");
    EXPECT_FALSE(first->IsModified());
    delete first;
    EXPECT_TRUE(templ.GetDocuments().empty());
}
