// The check run of the result dialog: from the button "开始碰撞检查" through the designer's
// selection, the collection of elements (external references included), the zones and the shells
// to the marker solids, the result rows and the count.
#include <algorithm>
#include <new>

#include "arxdbgdoclockwrite.h"
#include "collisiondatadlg.h"
#include "db/dbblockref.h"
#include "db/dbhostapp.h"
#include "ed/acutprintf.h"
#include "ads/adsrb.h"
#include "ads/adsstatusbar.h"
#include "kiv_core/kivselect.h"
#include "kiv_core/tacdbobjectptr.h"
#include "kiv_core/tpickentset.h"
#include "kiv_core/trblist.h"
#include "tcollisioncollect.h"
#include "xbaseshell.h"
#include "xboxshellextract.h"
#include "xboxzonecontainer.h"
#include "xcollidedtookit.h"
#include "xcollisionrules.h"
#include "xcollisionsign.h"
#include "xelementreaders.h"
#include "xzoningmargin.h"

namespace {

// Added on both ends of each axis in ComputeExtents, so even a flat set of elements gives a box
// with volume: elements all at z 3000 get a z range from 2900 to 3100.
constexpr double kExtentsPadding = 100.0;
constexpr double kDefaultZoneSize = 2000.0;
const char* const kUnmarked = "\n%d个碰撞点的标识无法加入图形, 未列入结果!";

// The zone size along one axis: the registry value, 2000.0 for one missing or not positive.
double ZoneSize(const char* name) {
    // The result of the read is not looked at: size starts at 0.0, so a value that was not read
    // and one stored as zero or below both end in the default.
    double size = 0.0;
    GetCollisionRegDouble(size, name, HKEY_CURRENT_USER);
    return size > 0.0 ? size : kDefaultZoneSize;
}

// A null first text counts as empty, so a missing command name simply compares as different; b
// must not be null.
bool SameTextNoCase(const char* a, const char* b) {
    return CString(a != nullptr ? a : "").CompareNoCase(b) == 0;
}

// Hands the shell of one element to the engine, which owns it from then on; an element without a
// shell is passed over.
void AddElementShell(XBoxZoneContainer* engine, const AcDbObjectId& id, const AcGeMatrix3d* transform, double margin) {
    XBoxShellExtract extract(id);
    extract.SetContainer(engine);
    // Elements picked directly come with a null transform and keep their own coordinates; elements
    // from a reference bring the matrix that places them in the drawing.
    if (transform != nullptr) extract.SetTransform(*transform, 1);
    XBaseShell* shell = extract.CreateShell(transform);
    if (shell != nullptr) engine->AddShell(shell, margin);
}

} // namespace

// CDialog::OnOK is not called, because it would end the dialog; the window stays open to show the
// rows. The old marks go first, so they cannot be selected or counted among the new ones.
void TCollisionDataDlg::OnOK() {
    if (m_engine != nullptr) m_engine->EraseCollisionMarks();
    if (SameTextNoCase(GetCurCommandName(), "3DORBIT")) {
        AfxMessageBox("请先关闭三维动态观察器!", MB_OK, 0);
        return;
    }
    RunCheck();
    // The count is taken after RunCheck, whose UpdateData(TRUE) reads m_countText back from the
    // control and would overwrite a value set earlier. It counts rows, so a collision without a
    // marker is not in it.
    m_countText.Format("%d", m_resultList.GetItemCount());
    UpdateData(FALSE);
}

void TCollisionDataDlg::RunCheck() {
    if (m_engine == nullptr) return;
    UpdateData(TRUE);
    // With no discipline ticked the run ends before anything is cleared or hidden, so the rows of
    // the last check stay in the list.
    if (!m_buildings && !m_cableTrays && !m_ducts && !m_waterPipes) return;
    ArxDbgDocLockWrite lock(acdbHostApplicationServices()->workingDatabase());
    // A modeless dialog runs outside a command, so the document has to be locked before the
    // drawing is changed. The lock object lives until the method returns and so covers the marker
    // solids too.
    lock.lock();
    // Hidden so that the designer can pick in the drawing. There is no return between here and the
    // SW_SHOW at the end; a new early exit would have to show the window again.
    ShowWindow(SW_HIDE);

    // INSERT is in the filter whatever is ticked, since block references are the way into external
    // references. With only the trays ticked the filter reads "INSERT,KIV_CABLETRY,KIV_EFITTING".
    CString filterText = "INSERT";
    CString typeText;
    if (m_buildings) {
        CString names;
        GetBuildingElementKinds(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &names);
        filterText += ",";
        filterText += names;
        typeText += "土建 ";
    }
    if (m_cableTrays) {
        filterText += ",KIV_CABLETRY,KIV_EFITTING";
        typeText += "桥架 ";
    }
    if (m_ducts) {
        filterText += ",KIV_DBHVACDUCT,KIV_DBHFITTING,KIV_DBHEQUIPMENT";
        typeText += "风管 ";
    }
    if (m_waterPipes) {
        filterText += ",KIV_PIPE,KIV_EQUIPMENT";
        typeText += "水管 ";
    }
    TRBList filter(acutBuildList(RTDXF0, filterText.GetString(), 0));
    TPickEntSet picked(2);
    AcDbObjectIdArray topIds;
    AcDbObjectIdArray nestedIds;
    std::vector<AcGeMatrix3d> nestedTransforms;

    // Done before the selection, so a cancelled selection leaves an empty list and the elements in
    // their own colours.
    ClearResults();
    RestoreColors();
    CString prompt;
    prompt.Format("\n请选择碰撞检查的对象(对象类型:%s)<退出>:", typeText.GetString());
    DocGetPickFirst()->Free();
    if (SelectEntities(prompt, picked, filter) == RTNORM) {
        acedSetStatusBarProgressMeter("正在收集信息请稍候...", 0, 0);
        for (long i = 0; i < picked.Length(); ++i) {
            TEntitySet entity = picked[i];
            TAcDbObjectPtr object(entity.GetName(), AcDb::kForRead);
            // A reference is not checked as an element itself: its contents go to nestedIds with
            // their transforms, and the loop moves on before its own id could reach topIds.
            if (AcDbBlockReference* reference = AcDbBlockReference::cast(object.Get())) {
                CollectXrefEntities(reference, 2, m_buildings, m_cableTrays, m_ducts, m_waterPipes, &nestedIds,
                                    &nestedTransforms, nullptr);
                continue;
            }
            AcDbObjectId id;
            if (acdbGetObjectId(id, entity.GetName()) == Acad::eOk) topIds.append(id);
        }
        AcGePoint3d min(0, 0, 0);
        AcGePoint3d max(0, 0, 0);
        // Without a single usable extent there is no box to divide, so neither zones nor shells
        // are made; the steps after this block then work on the engine as ClearResults left it.
        if (ComputeExtents(topIds, nestedIds, nestedTransforms, min, max)) {
            m_engine->SetZoneSize(ZoneSize("Part_Xaxis"), ZoneSize("Part_Yaxis"), ZoneSize("Part_Zaxis"));
            m_engine->CreateZones(min, max);
            const double margin = GetZoningMargin(XCollisionRules());
            for (int i = 0; i < nestedIds.length(); ++i) {
                // nestedIds and nestedTransforms belong together by index. An id beyond the end of
                // the transforms gets the identity, which avoids reading past the vector.
                const AcGeMatrix3d transform = static_cast<size_t>(i) < nestedTransforms.size()
                                                   ? nestedTransforms[static_cast<size_t>(i)]
                                                   : AcGeMatrix3d::kIdentity;
                AddElementShell(m_engine, nestedIds[i], &transform, margin);
            }
            for (int i = 0; i < topIds.length(); ++i)
                AddElementShell(m_engine, topIds[i], nullptr, margin);
        }
        acedRestoreStatusBar();
        // Linking needs the complete set, so it waits until nested and top elements are all in,
        // and it comes before detection.
        m_engine->LinkConnectedShells();
        m_engine->DetectCollisions(m_showMarkers ? 1 : 0);
        FillResultRows();
    }
    ShowWindow(SW_SHOW);
}

// Rows and engine are emptied together, because each row carries a marker id that ZoomToCollision
// looks up in the engine's marks.
void TCollisionDataDlg::ClearResults() {
    m_resultList.DeleteAllItems();
    if (m_engine != nullptr) m_engine->Clear();
}

int TCollisionDataDlg::ComputeExtents(const AcDbObjectIdArray& topIds, const AcDbObjectIdArray& nestedIds,
                                      const std::vector<AcGeMatrix3d>& nestedTransforms, AcGePoint3d& min,
                                      AcGePoint3d& max) {
    std::vector<double> xs;
    std::vector<double> ys;
    std::vector<double> zs;
    AcGeMatrix3d transform;
    for (int i = 0; i < topIds.length(); ++i)
        AppendEntityExtents(topIds[i], nullptr, xs, ys, zs);
    for (int i = 0; i < nestedIds.length(); ++i) {
        if (static_cast<size_t>(i) < nestedTransforms.size()) transform = nestedTransforms[static_cast<size_t>(i)];
        AppendEntityExtents(nestedIds[i], &transform, xs, ys, zs);
    }
    // minmax_element on an empty vector returns its end, which must not be dereferenced below. On
    // this exit min and max keep the caller's values.
    if (xs.empty() || ys.empty() || zs.empty()) return 0;
    const auto [xMin, xMax] = std::minmax_element(xs.begin(), xs.end());
    const auto [yMin, yMax] = std::minmax_element(ys.begin(), ys.end());
    const auto [zMin, zMax] = std::minmax_element(zs.begin(), zs.end());
    min.set(*xMin - kExtentsPadding, *yMin - kExtentsPadding, *zMin - kExtentsPadding);
    max.set(*xMax + kExtentsPadding, *yMax + kExtentsPadding, *zMax + kExtentsPadding);
    return 1;
}

void TCollisionDataDlg::FillResultRows() {
    if (m_engine == nullptr) return;
    XBoxZoneContainer::MarkMap marks;
    m_engine->GetMarkMap(marks);
    DescriptionCache described;
    int row = 0;
    for (const auto& mark : marks) {
        // A skipped entry does not advance row, so the next insertion index still equals the
        // number of rows in the list.
        if (mark.second == nullptr) continue;
        AcDbObjectId id1;
        AcDbObjectId id2;
        AcGePoint3d point;
        int kind1 = 0;
        int kind2 = 0;
        mark.second->Get(id1, id2, point, kind1, kind2);
        CString info;
        CString name1;
        CString name2;
        // The cache lives for this one fill: an element that takes part in ten collisions is
        // opened and described once.
        DescribePair(id1, id2, info, name1, name2, &described);
        CString title;
        title.Format("%s与%s", name1.GetString(), name2.GetString());
        m_resultList.InsertItem(row, title);
        m_resultList.SetItemText(row, 1, info);
        // The marker's id travels as an integer in the item data; IdOfItemData turns it back on a
        // double click.
        m_resultList.SetItemData(row, static_cast<DWORD_PTR>(mark.first.asOldId()));
        ++row;
    }
    // A collision whose marker the drawing refused (no handle or id left) has no row: say so.
    const int unmarked = m_engine->GetCollisionCount() - static_cast<int>(marks.size());
    // With 12 collisions and 10 marks the message reports 2; with equal numbers nothing is
    // printed.
    if (unmarked > 0) acutPrintf(kUnmarked, unmarked);
}
