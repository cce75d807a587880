// Extended data of database objects.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ads/adsrb.h"
#include "db/acdb.h"
#include "dbfixture.h"

namespace {

// The chain as text: "code:value" items joined by spaces.
std::string Describe(resbuf* chain) {
    std::string text;
    for (const resbuf* rb = chain; rb != nullptr; rb = rb->rbnext) {
        text += (text.empty() ? "" : " ") + std::to_string(rb->restype) + ":";
        // The group code decides which member of the value union may be read. Codes other than
        // these three are read as strings, so a chain with a 1071 long must not come here.
        // std::to_string prints six decimals, so 600.0 becomes "600.000000", and of a point only z
        // is shown: {1, 2, 3} gives "3.000000".
        if (rb->restype == 1040)
            text += std::to_string(rb->resval.rreal);
        else if (rb->restype == 1010)
            text += std::to_string(rb->resval.rpoint[2]);
        else if (rb->restype == 1070)
            text += std::to_string(rb->resval.rint);
        else
            text += rb->resval.rstring;
    }
    // The chain is released here, so a test can pass the result of xData() straight in and must
    // not touch it afterwards.
    acutRelRb(chain);
    return text;
}

class XDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The working database has to be set first, because acdbRegApp registers the names there.
        acdbHostApplicationServices()->setWorkingDatabase(&m_db);
        acdbRegApp("_KIV");
        acdbRegApp("OTHER");
        m_id = appendTo(m_db, new AcDbLine);
        ASSERT_EQ(acdbOpenObject(m_line, m_id, AcDb::kForWrite), Acad::eOk);
    }
    void TearDown() override {
        // A test that closes the line itself sets the pointer to null, which keeps it from being
        // closed twice.
        if (m_line != nullptr) m_line->close();
        // Taken back before m_db is destroyed with the fixture.
        acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    }
    // Releases the chain whether or not it was taken, so tests can build it in the call.
    Acad::ErrorStatus Set(resbuf* chain) {
        const Acad::ErrorStatus es = m_line->setXData(chain);
        acutRelRb(chain);
        return es;
    }

    AcDbDatabase m_db;
    AcDbObjectId m_id;
    AcDbObject* m_line = nullptr;
};

TEST_F(XDataTest, KeepsEachApplicationsPartAndGivesItBack) {
    const ads_real p[3] = {1, 2, 3};
    ASSERT_EQ(Set(acutBuildList(1001, "_KIV", 1040, 600.0, 1040, 360.0, 1005, "1A3", 1001, "OTHER", 1010, p,
                                1070, 7, 0)),
              Acad::eOk);
    // The name is looked up without regard to case, but comes back as it was stored.
    EXPECT_EQ(Describe(m_line->xData("_kiv")), "1001:_KIV 1040:600.000000 1040:360.000000 1005:1A3");
    EXPECT_EQ(Describe(m_line->xData("OTHER")), "1001:OTHER 1010:3.000000 1070:7");
    EXPECT_EQ(m_line->xData("NONE"), nullptr);

    // A part replaces that application's data only; a 1001 group alone removes it.
    ASSERT_EQ(Set(acutBuildList(1001, "OTHER", 1000, "new", 0)), Acad::eOk);
    EXPECT_EQ(Describe(m_line->xData()),
              "1001:_KIV 1040:600.000000 1040:360.000000 1005:1A3 1001:OTHER 1000:new");
    ASSERT_EQ(Set(acutBuildList(1001, "_KIV", 0)), Acad::eOk);
    EXPECT_EQ(Describe(m_line->xData()), "1001:OTHER 1000:new");
}

TEST_F(XDataTest, RefusesBadChainsAndChangesNothing) {
    ASSERT_EQ(Set(acutBuildList(1001, "_KIV", 1000, "kept", 0)), Acad::eOk);
    EXPECT_EQ(m_line->setXData(nullptr), Acad::eInvalidInput);
    // A chain has to begin with a 1001 group that names its application.
    EXPECT_EQ(Set(acutBuildList(1000, "no application", 0)), Acad::eInvalidInput);
    EXPECT_EQ(Set(acutBuildList(1001, "_KIV", 40, 1.0, 0)), Acad::eInvalidInput);
    EXPECT_EQ(Set(acutBuildList(1001, "_KIV", 1040, NAN, 0)), Acad::eInvalidInput);
    // One application may appear only once in a chain, and names differing only in case are the
    // same one.
    EXPECT_EQ(Set(acutBuildList(1001, "_KIV", 1000, "a", 1001, "_kiv", 0)), Acad::eInvalidInput);
    // The first part is good by itself; the unregistered name in the second makes the whole chain
    // fail, so "changed" is not stored.
    EXPECT_EQ(Set(acutBuildList(1001, "_KIV", 1000, "changed", 1001, "UNREGISTERED", 0)),
              Acad::eRegappIdNotFound);
    EXPECT_EQ(Describe(m_line->xData()), "1001:_KIV 1000:kept");
    m_line->close();
    m_line = nullptr;
    AcDbObject* reader = nullptr;
    ASSERT_EQ(acdbOpenObject(reader, m_id, AcDb::kForRead), Acad::eOk);
    // Set cannot be used here because it works on m_line, which is null by now, so the chain is
    // released by hand.
    resbuf* chain = acutBuildList(1001, "_KIV", 0);
    EXPECT_EQ(reader->setXData(chain), Acad::eNotOpenForWrite);
    acutRelRb(chain);
    reader->close();
}

TEST(XData, AnObjectInNoDatabaseTakesAnyApplication) {
    AcDbLine line;
    // "ANY" was never registered. The value 100000 is beyond the 16-bit range of up to 32767, so
    // it shows that 1071 travels through rlong.
    resbuf* chain = acutBuildList(1001, "ANY", 1071, 100000, 0);
    EXPECT_EQ(line.setXData(chain), Acad::eOk);
    acutRelRb(chain);
    resbuf* back = line.xData();
    ASSERT_NE(back, nullptr);
    ASSERT_NE(back->rbnext, nullptr);
    EXPECT_EQ(back->rbnext->resval.rlong, 100000);
    acutRelRb(back);
}

} // namespace
