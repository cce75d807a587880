// The element descriptions of the result dialog: kind names and descriptions of pipework and
// building elements, read from the element's class, its data and its extended-data map.
#include <cmath>
#include <cstdlib>

#include "collisiondatadlg.h"
#include "db/dbdatabase.h"
#include "db/dbhostapp.h"
#include "kiv_core/tdbcolumn.h"
#include "kiv_core/tdbcornerwin.h"
#include "kiv_core/tdbopening.h"
#include "kiv_core/tdbslab.h"
#include "kiv_core/tdbstair.h"
#include "kiv_core/tdbvertslab.h"
#include "kiv_core/tdbwall.h"
#include "kiv_core/tdbwallpatch.h"
#include "kiv_pipemodel/tdbfittingbase.h"
#include "kiv_pipemodel/tdbhvacequipment.h"
#include "kiv_pipemodel/tdbinterfacesobj.h"
#include "kiv_pipemodel/tdbpipebase.h"
#include "kiv_pipemodel/tdbxdatamap.h"
#include "kiv_watermodel/tdbequipment.h"
#include "kiv_watermodel/tdbpipe.h"
#include "kiv_watermodel/tdbpump.h"
#include "xcollidedtookit.h"
#include "xelementreaders.h"

namespace {

// In drawing units, that is a thousandth of a millimetre: ends whose z differ by less are
// described with one elevation, others with a range.
constexpr double kLevelTolerance = 0.001;
constexpr double kPi = 3.141592653589793;

// The ends stay in millimetres while Low and High give metres, and they do not depend on the
// drawing direction: z 3000 to 2800 gives 2.80 and 3.00.
struct Run {
    AcGePoint3d start;
    AcGePoint3d end;
    bool Level() const { return std::fabs(start.z - end.z) < kLevelTolerance; }
    double Low() const { return std::fmin(start.z, end.z) / 1000.0; }
    double High() const { return std::fmax(start.z, end.z) / 1000.0; }
};

// The kind name and description of a code from a table of fittings; false for a code not in it.
struct FittingText {
    int code;
    const char* kind;
    const char* format;
};

// The elevation z must already be in metres. A code that is not in the table leaves both texts
// untouched.
bool DescribeFitting(const FittingText* table, int count, int code, double z, CString& description, CString& kind) {
    for (int i = 0; i < count; ++i) {
        if (table[i].code != code) continue;
        kind = table[i].kind;
        description.Format(table[i].format, z);
        return true;
    }
    return false;
}

// Each format is filled with exactly one double, so a new row needs one floating-point conversion
// and no other. Code 2 at z 3250 gives "桥架弯通,3.25m".
const FittingText kTrayFittings[] = {
    {2, "桥架弯通", "桥架弯通,%.2fm"}, {4, "桥架变径", "桥架变径,%.2fm"}, {5, "桥架三通", "桥架三通,%.2fm"},
    {7, "桥架四通", "桥架四通,%.2fm"}, {10, "桥架乙字弯", "桥架乙字弯,%.2fm"},
};

// Uses the same codes as the tray table, with 9 for flanges in addition. The count is taken from
// the array's size, so a new row needs no other change.
const FittingText kDuctFittings[] = {
    {2, "风管弯头", "风管弯头,标高%.2fm"}, {4, "风管变径", "风管变径,标高%.2fm"}, {5, "风管三通", "风管三通,标高%.2fm"},
    {7, "风管四通", "风管四通,标高%.2fm"}, {9, "风管法兰", "风管法兰,标高%.2fm"}, {10, "风管乙字弯", "风管乙字弯,标高%.2fm"},
};

void DescribeTrayRun(const TDbPipeBase* run, const TDbXDataMap* map, CString& description, CString& kind) {
    double width = 0.0;
    double height = 0.0;
    map->GetAt("B", width);
    map->GetAt("H", height);
    const Run axis{run->GetStartPoint(), run->GetEndPoint()};
    kind = "桥架";
    // A level run of 200 by 100 at z 2800 reads "桥架200*100,标高2.80m"; with ends at 2800 and 3000
    // the elevation part reads "标高(2.80m~3.00m)".
    if (axis.Level())
        description.Format("桥架%.0f*%.0f,标高%.2fm", width, height, axis.start.z / 1000.0);
    else
        description.Format("桥架%.0f*%.0f,标高(%.2fm~%.2fm)", width, height, axis.Low(), axis.High());
}

void DescribeTrayFitting(const TDbXDataMap* map, CString& description, CString& kind) {
    AcGePoint3d mid;
    // Starts at -1, which no table holds, so a map that supplies no code leads to empty texts.
    int code = -1;
    map->GetAt("Mid", mid);
    map->GetAt("Runtime", code);
    DescribeFitting(kTrayFittings, static_cast<int>(sizeof(kTrayFittings) / sizeof(kTrayFittings[0])), code,
                    mid.z / 1000.0, description, kind);
}

// t: the duct elevation reference (0 centre line, 1 top, 2 bottom).
void DescribeDuctRun(const TDbPipeBase* run, const TDbXDataMap* map, int t, CString& description, CString& kind) {
    AcGeVector3d normal;
    double r3 = 0.0;
    double r2 = 0.0;
    int shape = 0;
    map->GetAt("Normal", normal);
    map->GetAt("R3", r3);
    map->GetAt("R2", r2);
    map->GetAt("I0", shape);
    // Made one unit long because half the duct height is multiplied by its z below. A vector of
    // practically no length cannot be normalised and stays as it is, so top and bottom then fall
    // on the centre line.
    if (normal.length() > AcGeContext::gTol.equalVector()) normal.normalize(AcGeContext::gTol);
    const Run axis{run->GetStartPoint(), run->GetEndPoint()};
    kind = "风管";
    // Also guards the arrays below, which are indexed by t. With an unknown shape or a t outside 0
    // to 2 the kind name is set but the description stays empty.
    if ((shape != 0 && shape != 1) || t < 0 || t > 2) return;
    const bool round = shape == 1;
    CString size;
    // For a round duct R2 is the diameter and R3 is not used; for a rectangular one the size is R2
    // by R3.
    if (round)
        size.Format("风管Φ%.0f", r2);
    else
        size.Format("风管%.0f*%.0f", r2, r3);
    // A sloping duct is given by the z of its two axis ends, whatever reference t asks for.
    if (!axis.Level()) {
        description.Format("%s,标高(%.2fm~%.2fm)", size.GetString(), axis.Low(), axis.High());
        return;
    }
    const double r = round ? r2 : r3;
    // names and z are both indexed by t, so their order has to stay the same: centre, top, bottom.
    const char* names[] = {"中线标高", "顶部标高", "底部标高"};
    // The surface lies half a height from the axis along the normal. With z 3000, a height of 400
    // and a normal straight up the three values are 3000, 3200 and 2800, printed as 3.00m, 3.20m
    // and 2.80m.
    const double z[] = {axis.start.z, axis.start.z + normal.z * r / 2.0, axis.start.z - normal.z * r / 2.0};
    description.Format("%s,%s%.2fm", size.GetString(), names[t], z[t] / 1000.0);
}

void DescribeDuctFitting(const TDbXDataMap* map, CString& description, CString& kind) {
    AcGePoint3d point;
    // As with the tray fittings, -1 matches no row and leaves both texts empty.
    int code = -1;
    map->GetAt("Pt0", point);
    map->GetAt("Runtime", code);
    DescribeFitting(kDuctFittings, static_cast<int>(sizeof(kDuctFittings) / sizeof(kDuctFittings[0])), code,
                    point.z / 1000.0, description, kind);
}

void DescribeHvacEquipment(TDbHvacEquipment* unit, const TDbXDataMap* map, CString& description, CString& kind) {
    double r28 = 0.0;
    double r3 = 0.0;
    double r2 = 0.0;
    int code = -1;
    AcGePoint3d point;
    map->GetAt("R28", r28);
    map->GetAt("Pt0", point);
    map->GetAt("R3", r3);
    map->GetAt("R2", r2);
    map->GetAt("Runtime", code);
    const double z = point.z / 1000.0;
    int shape = 0;
    CString model;
    // The code alone decides how the same three sizes are read and printed. In cases 6 and 11 a
    // shape other than 0 or 1 leaves the kind name set and the description empty.
    switch (code) {
    case 6:
        // The kind name is not fixed here but comes from the element's map, so it has to be read
        // before the descriptions below use it.
        map->GetAt("S5", kind);
        map->GetAt("I0", shape);
        if (shape == 0) description.Format("%s%.0f*%.0f,标高%.2fm", kind.GetString(), r2 * 1000.0, r3, z);
        if (shape == 1) description.Format("%sΦ%.0f,标高%.2fm", kind.GetString(), r2 * 1000.0, z);
        break;
    case 8:
        kind = "风管设备";
        description.Format("风管设备%.0f*%.0f*%.0f,标高%.2fm", r28, r2, r3, z);
        break;
    case 11:
        kind = "风口";
        map->GetAt("I0", shape);
        if (shape == 0) description.Format("风口%.0f*%.0f*%.0f,标高%.2fm", r28, r2, r3, z);
        if (shape == 1) description.Format("风口Φ%.0f*%.0f,标高%.2fm", r28, r3, z);
        break;
    case 12:
        kind = "轴流风机";
        map->GetAt("S5", model);
        description.Format("%s %s,标高%.2fm", kind.GetString(), model.GetString(), z);
        break;
    case 13:
        kind = "空气处理机";
        // Replaces the three map values by sizes measured from the element, in the order length,
        // width, height. If the measuring gives up, the map values read above remain and are
        // printed.
        TCollisionDataDlg::GetAirHandlerSize(unit, r28, r2, r3);
        description.Format("空气处理机%.0f*%.0f*%.0f,标高%.2fm", r28, r2, r3, z);
        break;
    case 14:
        kind = "多联机分歧管";
        // The first size is r28 projected at 30 degrees plus r2, and the last is a fixed 50: r28
        // of 400 and r2 of 100 give 346.4 + 100, printed as 446*400*50.
        description.Format("多联机分歧管%.0f*%.0f*%.0f,标高%.2fm", std::cos(kPi / 6.0) * r28 + r2, r28, 50.0, z);
        break;
    case 15:
        kind = "多联机设备";
        description.Format("多联机设备%.0f*%.0f*%.0f,标高%.2fm", r28, r2, r3, z);
        break;
    // An unlisted code leaves both texts as they came in, which is empty when called from
    // DescribeElement.
    default:
        break;
    }
}

void DescribeMep(TDbInterfacesObj* element, int t, CString& description, CString& kind) {
    const TDbXDataMap* map = element->GetXDataMap();
    CString service;
    map->GetAt("FitSrv", service);
    // The service name chooses the family, without regard to case, and the class chooses the form
    // within it. An element with neither of the two names gets no text here.
    if (service.CompareNoCase("CabFit") == 0) {
        if (const TDbPipeBase* run = TDbPipeBase::cast(element)) DescribeTrayRun(run, map, description, kind);
        if (TDbFittingBase::cast(element) != nullptr) DescribeTrayFitting(map, description, kind);
        return;
    }
    if (service.CompareNoCase("HvacFit") != 0) return;
    if (const TDbPipeBase* run = TDbPipeBase::cast(element)) DescribeDuctRun(run, map, t, description, kind);
    if (TDbFittingBase::cast(element) != nullptr) DescribeDuctFitting(map, description, kind);
    if (TDbHvacEquipment* unit = TDbHvacEquipment::cast(element)) DescribeHvacEquipment(unit, map, description, kind);
}

void DescribeWaterPipe(const TDbPipe* pipe, CString& description, CString& kind) {
    Run axis;
    pipe->getStartPoint(axis.start);
    pipe->getEndPoint(axis.end);
    // The insulation lies on both sides of the pipe: a diameter of 100 with 30 of insulation is
    // described as Φ160.
    const double outer = GetPipeDiameter(pipe) + 2.0 * GetInsulateThick(pipe);
    kind = TCollisionDataDlg::GetPipeSystemName(GetPipeSystemCode(pipe));
    // Compares with the text that GetPipeSystemName returns for code 40, so a change of that name
    // has to be made in both places.
    if (kind.CompareNoCase("冷媒管") == 0) {
        CString first;
        CString second;
        CString rest;
        // The size text carries two diameters separated by a comma: "9.52,15.88" gives
        // Φ9.52,Φ15.88. They are printed as they stand, without the insulation in outer.
        TCollisionDataDlg::SplitSizeText(GetPipeSizeText(pipe), first, second, rest);
        // atof stops at the first character that cannot belong to a number and gives 0 for an
        // empty text.
        const double a = std::atof(first);
        const double b = std::atof(second);
        if (axis.Level())
            description.Format("冷媒管Φ%.2f,Φ%.2f,标高%.2fm", a, b, axis.start.z / 1000.0);
        else
            description.Format("冷媒管Φ%.2f,Φ%.2f,标高(%.2fm~%.2fm)", a, b, axis.Low(), axis.High());
        return;
    }
    if (axis.Level())
        description.Format("%sΦ%.0f,标高%.2fm", kind.GetString(), outer, axis.start.z / 1000.0);
    else
        description.Format("%sΦ%.0f,标高(%.2fm~%.2fm)", kind.GetString(), outer, axis.Low(), axis.High());
}

void DescribeWaterEquipment(AcDbEntity* entity, CString& description, CString& kind) {
    // The pump is tested first, so an element that passes both casts is described as a pump.
    if (const TDbPump* pump = TDbPump::cast(entity)) {
        kind = "水泵";
        description.Format("水泵%.2fm", pump->GetPositionPoint().z / 1000.0);
    } else if (const TDbEquipment* equipment = TDbEquipment::cast(entity)) {
        kind = "给排水设备";
        description.Format("给排水设备%.2fm", equipment->GetPositionPoint().z / 1000.0);
    }
}

// Building elements, in the order of the tests: a later match replaces an earlier one.
void DescribeBuilding(AcDbEntity* entity, CString& description, CString& kind) {
    if (const TDbWall* wall = TDbWall::cast(entity)) {
        kind = "墙";
        // Height and base elevation are turned from millimetres to metres: a wall 3000 high
        // standing at -100 reads "墙高3.00m，底标高-0.10m".
        description.Format("墙高%.2fm，底标高%.2fm", wall->GetHeight() / 1000.0, wall->GetElevation() / 1000.0);
    }
    if (const TDbColumn* column = TDbColumn::cast(entity)) {
        kind = "立柱";
        description.Format("立柱 高%.0f", column->GetHeight());
    }
    if (const TDbOpening* opening = TDbOpening::cast(entity)) {
        // Opening kind 2 is a plain hole; any other kind is named as a door or window. The name is
        // set first because the description starts with it.
        kind = GetOpeningKind(opening) == 2 ? "洞" : "门窗";
        description.Format("%s%.0f*%.0f", kind.GetString(), GetOpeningWidth(opening), GetOpeningHeight(opening));
    }
    if (const TDbRectStair* stair = TDbRectStair::cast(entity)) {
        kind = "双直梯";
        description.Format("双直梯%.0f*%.0f", stair->GetStairWidth(), StairRise(stair));
    }
    if (const TDbStair* stair = TDbStair::cast(entity)) {
        kind = "楼梯";
        description.Format("楼梯 高%.0f", stair->GetStairHeight());
    }
    if (const TDbWallPatch* patch = TDbWallPatch::cast(entity)) {
        kind = "墙体造型";
        description.Format("墙体造型 高%.0f", patch->GetHeight());
    }
    if (const TDbCornerWin* window = TDbCornerWin::cast(entity)) {
        kind = "窗";
        description.Format("窗 高%.0f*%.0f", GetCornerWinSize(window), GetCornerWinHeight(window));
    }
    if (const TDbSlab* slab = TDbSlab::cast(entity)) {
        kind = "板";
        // One decimal only, unlike the walls: a slab at 3000 with a thickness of 120 reads "板
        // 标高3.0m 厚度0.1m".
        description.Format("板 标高%.1fm 厚度%.1fm", slab->GetElevation() / 1000.0, slab->GetThickness() / 1000.0);
    }
    if (const TDbVertSlab* beam = TDbVertSlab::cast(entity)) {
        kind = "梁";
        // The top is the start point's z plus the beam's height, so the start point is taken as
        // the underside: z 3000 and a height of 600 give a top of 3.6m.
        description.Format("梁 顶标高%.1fm 高%.1fm", (beam->GetStartPoint().Z() + beam->GetHeightS()) / 1000.0,
                           beam->GetHeightS() / 1000.0);
    }
}

} // namespace

void TCollisionDataDlg::DescribePair(const AcDbObjectId& id1, const AcDbObjectId& id2, CString& info, CString& kind1,
                                     CString& kind2, DescriptionCache* cache) {
    // The outputs are emptied first, so text left in the caller's strings cannot survive for an
    // element that yields none.
    kind1.Empty();
    kind2.Empty();
    info.Empty();
    CString first;
    CString second;
    const auto describe = [this, cache](const AcDbObjectId& id, CString& description, CString& kind) {
        if (cache == nullptr) {
            DescribeElement(id, description, kind);
            return;
        }
        // try_emplace adds an empty pair only when the id is new, and added tells which case it
        // was. An element that could not be described stays in the cache with empty texts and is
        // not opened again.
        const auto [it, added] = cache->try_emplace(id);
        if (added) DescribeElement(id, it->second.first, it->second.second);
        description = it->second.first;
        kind = it->second.second;
    };
    describe(id1, first, kind1);
    describe(id2, second, kind2);
    // The semicolon is put in only between two texts that both have content; with one empty, info
    // is just the other.
    info = !first.IsEmpty() && !second.IsEmpty() ? first + ";" + second : first + second;
}

void TCollisionDataDlg::DescribeElement(const AcDbObjectId& id, CString& description, CString& kind) {
    kind.Empty();
    description.Empty();
    AcDbEntity* entity = nullptr;
    // An invalid id is never opened. Both failures leave the two texts empty, and nothing has to
    // be closed.
    if (!id.isValid() || acdbOpenAcDbEntity(entity, id, AcDb::kForRead) != Acad::eOk) return;
    int t = 0;
    // If the setting cannot be read, ducts are described by their bottom elevation. A stored value
    // outside 0 to 2 is passed on, and DescribeDuctRun then leaves the description empty.
    if (!GetCollisionRegInt(t, "DuctElType", HKEY_CURRENT_USER)) t = 2;
    // The describers run one after another without excluding each other; each writes only for the
    // classes it knows, and a later one replaces what an earlier one wrote.
    if (TDbInterfacesObj* element = TDbInterfacesObj::cast(entity)) DescribeMep(element, t, description, kind);
    if (const TDbPipe* pipe = TDbPipe::cast(entity)) DescribeWaterPipe(pipe, description, kind);
    DescribeWaterEquipment(entity, description, kind);
    DescribeBuilding(entity, description, kind);
    // The entity was opened here for reading and has to be closed here; a return added between the
    // two would leave it open.
    entity->close();
}

CString TCollisionDataDlg::GetPipeSystemName(int systemCode) {
    struct SystemName {
        int code;
        const char* name;
    };
    static const SystemName kNames[] = {
        {20, "采暖供水管"}, {21, "采暖回水管"}, {23, "采暖管"}, {30, "空调冷水供水管"}, {31, "空调冷水回水管"},
        {32, "空调热水供水管"}, {33, "空调热水回水管"}, {34, "空调冷(热)水供水管"}, {35, "空调冷(热)水回水管"},
        {36, "空调冷却水供水管"}, {37, "空调冷却水回水管"}, {38, "空调凝结水管"}, {39, "空调其它水管"},
        {40, "冷媒管"}, {41, "VRV其它管"}, {42, "VRV其它管"},
    };
    // Codes without an entry, such as 22, fall through to the general name "水管".
    for (const SystemName& entry : kNames)
        if (entry.code == systemCode) return CString(entry.name);
    return CString("水管");
}

// The comma is one byte that no multi-byte UTF-8 character contains, so a byte search finds whole
// characters only.
int TCollisionDataDlg::SplitSizeText(const char* text, CString& first, CString& second, CString& rest) {
    // All three are emptied before the search, so a text without a comma returns 0 with three
    // empty parts, not with the whole text in first.
    first = "";
    rest = "";
    second = "";
    const CString whole(text);
    const int comma = whole.Find(',');
    if (comma < 0) return 0;
    first = whole.Left(comma);
    second = whole.Mid(comma + 1);
    // Only the first two commas split: "a,b,c,d" gives "a", "b" and the rest "c,d".
    const int next = second.Find(',');
    if (next >= 0) {
        rest = second.Mid(next + 1);
        second = second.Left(next);
    }
    return 1;
}

void TCollisionDataDlg::GetAirHandlerSize(TDbHvacEquipment* unit, double& length, double& width, double& height) {
    if (unit == nullptr) return;
    const TDbXDataMap* map = unit->FindXDataMap();
    AcDbExtents box;
    // On every early return the caller's sizes stay unchanged, and DescribeHvacEquipment relies on
    // that for its fallback.
    if (map == nullptr || unit->GetExtents(box) != 1) return;
    AcGeVector3d n = AcGeVector3d::kZAxis;
    // The vertical of the unit is the normal of the current user coordinate system, or the world z
    // axis when there is no working database.
    if (const AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase()) n = db->ucsxdir().crossProduct(db->ucsydir());
    AcGeVector3d v;
    map->GetAt("Vt0", v);
    AcGeVector3d p = v;
    // rotateBy changes the vector in place, hence the copy: v is still needed below. A quarter
    // turn about n gives the direction across the unit.
    p.rotateBy(kPi / 2.0, n);
    const AcGeVector3d d = box.maxPoint() - box.minPoint();
    // orthoProject drops the part of a vector along its argument, so removing two of the three
    // directions leaves the third. With a diagonal of (2000, 1000, 500), v along x and n along z,
    // length is 2000, width 1000 and height 500.
    length = d.orthoProject(n).orthoProject(p).length();
    width = d.orthoProject(n).orthoProject(v).length();
    height = d.orthoProject(v).orthoProject(p).length();
}

// Any other kind leaves name as it was, so a caller that wants to detect an unknown kind must pass
// an empty string, as CountRowsOfDiscipline does.
void TCollisionDataDlg::GetDisciplineName(int shellKind, CString& name) {
    if (shellKind == 2) name = "电气";
    if (shellKind == 4) name = "暖通";
    if (shellKind == 8) name = "给排水";
}

int TCollisionDataDlg::CountRowsOfDiscipline(int shellKind) {
    CString name;
    GetDisciplineName(shellKind, name);
    // Without this test an empty name would be found at position 0 and rows would be counted for
    // an unknown kind.
    if (name.IsEmpty()) return 0;
    int count = 0;
    for (int row = 0; row < m_resultList.GetItemCount(); ++row)
        if (m_resultList.GetItemText(row, 0).Find(name) >= 0) ++count;
    return count;
}
