// The result dialog's labels: "标注" writes a multi-leader label at every listed collision whose two
// elements both have a description; and the elevation-only texts of an element.
#include <new>

#include "ads/adsstatusbar.h"
#include "arxdbgdoclockwrite.h"
#include "collisiondatadlg.h"
#include "db/dbhostapp.h"
#include "ed/acutprintf.h"
#include "kiv_core/kivannotation.h"
#include "kiv_core/kivsymbols.h"
#include "kiv_core/tadsgepointlist.h"
#include "kiv_core/tdbsymbmultileader.h"
#include "kiv_pipemodel/tdbfittingbase.h"
#include "kiv_pipemodel/tdbinterfacesobj.h"
#include "kiv_pipemodel/tdbpipebase.h"
#include "kiv_pipemodel/tdbxdatamap.h"
#include "kiv_watermodel/tdbpipe.h"
#include "kiv_watermodel/tdbpump.h"
#include "xboxzonecontainer.h"
#include "xcollisionsign.h"
#include "xcoordhelpers.h"

namespace {

constexpr double kLabelTurn = 0.7853981633974483;
constexpr double kLeaderLength = 10.0;
constexpr double kTextHeight = 1.2;
constexpr int kFlangeRuntime = 9;
const char* const kLabelsRefused = "\n%d个标注无法加入图形!";

AcDbDatabase* WorkingDb() {
    return acdbHostApplicationServices()->workingDatabase();
}

// The direction of every leader: the user X axis as a world vector, turned by a quarter of pi.
AcGeVector3d LabelDirection() {
    AcGeVector3d d = UcsToWcs(TADSGePoint3d(1.0, 0.0, 0.0), 1).AsPoint().asVector();
    d.rotateBy(kLabelTurn, AcGeVector3d::kZAxis);
    return d.normalize(AcGeContext::gTol);
}

// The label of one row, set up as the labels of the check are; null when it cannot be made.
TDbSymbMultiLeader* MakeLabel(const AcGePoint3d& point, const CString& text1, const CString& text2,
                              const AcGeVector3d& direction) {
    auto* label = new (std::nothrow) TDbSymbMultiLeader;
    if (label == nullptr) return nullptr;
    label->SetText1(text1.GetString());
    label->SetText2(text2.GetString());
    TADSGePointList vertices;
    vertices.Append(new TADSGePoint3d(point));
    label->SetLeaderVertexes(vertices);
    label->SetLeaderPoint(point + direction * (kLeaderLength * DocGetPScale()));
    label->SetLayoutRotation(UcsAngleToWcs(0.0));
    label->SetTextAlign(1);
    label->SetTextStyleId(InitTextStyle("_KIV_DIM"));
    label->SetTextLayerId(InitLayer(LAY_TEXT, 1));
    label->SetTextHeight(kTextHeight);
    label->SetArrow(1);
    label->SetTextBaseLen(label->GetDefaultTextBaseLen(1) + 1.0, 1);
    return label;
}

// The record of a marker: its two element ids, point and kinds; false when the engine has none.
bool RecordOf(const XBoxZoneContainer* engine, const AcDbObjectId& markerId, AcDbObjectId& id1,
              AcDbObjectId& id2, AcGePoint3d& point, int& kind1, int& kind2) {
    if (engine == nullptr) return false;
    // Looked up in place: a copy per row made labelling a long list quadratic.
    const XBoxZoneContainer::MarkMap& marks = engine->GetMarks();
    const auto found = marks.find(markerId);
    if (found == marks.end() || found->second == nullptr) return false;
    found->second->Get(id1, id2, point, kind1, kind2);
    return true;
}

// z in metres with two decimals after a kind's word.
void ElevationText(CString& text, const char* format, double z) {
    text.Format(format, z / 1000.0);
}

} // namespace

void TCollisionDataDlg::OnLabel() {
    ArxDbgDocLockWrite lock(WorkingDb());
    lock.lock();
    const int rows = m_resultList.GetItemCount();
    if (rows <= 0) {
        AfxMessageBox("没有可以标注的碰撞点!", MB_OK, 0);
        return;
    }
    const AcGeVector3d direction = LabelDirection();
    acedSetStatusBarProgressMeter("正在进行标注请稍候...", 0, rows);
    // The labels' layer exists before any label goes on it.
    InitLayer(LAY_LEADER_DIM, 1);
    int refused = 0;
    for (int row = 0; row < rows; ++row) {
        acedSetStatusBarProgressMeterPos(row);
        AcDbObjectId markerId;
        markerId.setFromOldId(static_cast<Adesk::IntPtr>(m_resultList.GetItemData(row)));
        ZoomToCollision(markerId);
        AcGePoint3d point;
        CString text1;
        CString text2;
        if (!markerId.isValid() || !GetLabelTexts(markerId, row, &point, text1, text2)) continue;
        text1.Replace("Φ", "%%C");
        text2.Replace("Φ", "%%C");
        TDbSymbMultiLeader* label = MakeLabel(point, text1, text2, direction);
        if (label == nullptr) continue;
        // A label the drawing does not take (no handle or id left) is the handler's to delete.
        if (label->AddToCSpace(0).isNull()) {
            delete label;
            ++refused;
            continue;
        }
        label->setLayer(LAY_LEADER_DIM);
        label->close();
    }
    acedRestoreStatusBar();
    if (refused > 0) acutPrintf(kLabelsRefused, refused);
}

int TCollisionDataDlg::GetLabelTexts(const AcDbObjectId& markerId, int row, AcGePoint3d* point,
                                     CString& text1, CString& text2) {
    text1.Empty();
    text2.Empty();
    if (!markerId.isValid() || point == nullptr) return 0;
    AcDbObjectId id1;
    AcDbObjectId id2;
    int kind1 = 0;
    int kind2 = 0;
    if (!RecordOf(m_engine, markerId, id1, id2, *point, kind1, kind2)) return 0;
    if (IsFlangeElement(id1) || IsFlangeElement(id2)) {
        text1.Empty();
        text2.Empty();
        return 0;
    }
    if (row < 0 || row >= m_resultList.GetItemCount()) return 0;
    const CString info = m_resultList.GetItemText(row, 1);
    const int semicolon = info.Find(';');
    if (semicolon < 0) return 0;
    text1 = info.Left(semicolon);
    text2 = info.Mid(semicolon + 1);
    return 1;
}

int TCollisionDataDlg::IsFlangeElement(const AcDbObjectId& id) {
    if (!id.isValid()) return 0;
    AcDbEntity* entity = nullptr;
    if (acdbOpenAcDbEntity(entity, id, AcDb::kForRead) != Acad::eOk) return 0;
    int runtime = -1;
    if (const TDbInterfacesObj* element = TDbInterfacesObj::cast(entity))
        element->GetXDataMap()->GetAt("Runtime", runtime);
    entity->close();
    return runtime == kFlangeRuntime ? 1 : 0;
}

void TCollisionDataDlg::GetElevationTexts(const AcDbObjectId& markerId, AcGePoint3d* point, CString& text1,
                                          CString& text2) {
    text1.Empty();
    text2.Empty();
    AcDbObjectId id1;
    AcDbObjectId id2;
    int kind1 = 0;
    int kind2 = 0;
    if (point == nullptr || !RecordOf(m_engine, markerId, id1, id2, *point, kind1, kind2)) return;
    DescribeElevation(id1, kind1, text1);
    DescribeElevation(id2, kind2, text2);
}

void TCollisionDataDlg::DescribeElevation(const AcDbObjectId& id, int kind, CString& text) {
    text.Empty();
    AcDbEntity* entity = nullptr;
    if (acdbOpenAcDbEntity(entity, id, AcDb::kForRead) != Acad::eOk) return;
    if (kind == 2 || kind == 4) {
        double z = 0.0;
        if (const TDbPipeBase* run = TDbPipeBase::cast(entity)) {
            z = (run->GetStartPoint().z + run->GetEndPoint().z) / 2.0;
        } else if (const TDbFittingBase* fitting = TDbFittingBase::cast(entity)) {
            AcGePoint3d mid;
            fitting->GetXDataMap()->GetAt("Mid", mid);
            z = mid.z;
        }
        ElevationText(text, kind == 2 ? "桥架%.2fm" : "风管%.2fm", z);
    } else if (kind == 8) {
        if (const TDbPipe* pipe = TDbPipe::cast(entity))
            ElevationText(text, "水管%.2fm", (pipe->GetStartPoint().z + pipe->GetEndPoint().z) / 2.0);
        else if (const TDbPump* pump = TDbPump::cast(entity))
            ElevationText(text, "水泵%.2fm", pump->GetPositionPoint().z);
        else if (const TDbEquipment* equipment = TDbEquipment::cast(entity))
            ElevationText(text, "设备%.2fm", equipment->GetPositionPoint().z);
    }
    entity->close();
}
