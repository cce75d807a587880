// The steps of one check on a drawing of real elements, called one after another through the
// system's own functions in this process, each timed on its own: what the check's first meter
// phase (collect_s of Check) is made of, and the engine's phases again beside it.
//
//   Steps/N/CLEARANCE
//     collection_s  every selected entity opened through its name and its id taken, as the check
//                   takes them (the selection itself, model space filtered by the disciplines' DXF
//                   names as the check's filter gives them, is not timed)
//     extents_s     the element extents of every id and the padded overall box
//     shells_s      one extractor per id and its shell
//     zoning_s      the zone size, the zones and every shell added with the check's margin (the check
//                   adds each shell as soon as it is made; the steps are taken apart here)
//     linking_s, detection_s, markers_s   the engine's phases
// with shells, pairs decided, collisions and the peak resident memory (MiB) of the case.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <sstream>
#include <string>
#include <vector>

#include "benchmemory.h"
#include "checkbench.h"
#include "ap/apdocmanager.h"
#include "host/control/hostdocuments.h"
#include "kiv_core/tacdbobjectptr.h"
#include "tcollisioncollect.h"
#include "xbaseshell.h"
#include "xboxshellextract.h"
#include "xboxzonecontainer.h"
#include "xcollidedtookit.h"
#include "xcollisionrules.h"
#include "xzoningmargin.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

// The DXF names the check's filter holds with every discipline ticked.
std::vector<std::string> FilterNames() {
    CString buildings;
    GetBuildingElementKinds(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &buildings);
    const std::string text = std::string(static_cast<const char*>(buildings)) +
                             "KIV_CABLETRY,KIV_EFITTING,KIV_DBHVACDUCT,KIV_DBHFITTING,KIV_DBHEQUIPMENT,"
                             "KIV_PIPE,KIV_EQUIPMENT";
    std::vector<std::string> names;
    std::stringstream in(text);
    std::string name;
    while (std::getline(in, name, ','))
        if (!name.empty()) names.push_back(name);
    return names;
}

// The entity names of model space that the filter takes, in drawing order.
std::vector<AcDbObjectId> Selected(AcDbDatabase* db) {
    const std::vector<std::string> names = FilterNames();
    std::vector<AcDbObjectId> picked;
    AcDbBlockTable* table = nullptr;
    AcDbBlockTableRecord* space = nullptr;
    if (db->getBlockTable(table, AcDb::kForRead) != Acad::eOk) return picked;
    table->getAt(ACDB_MODEL_SPACE, space, AcDb::kForRead);
    table->close();
    if (space == nullptr) return picked;
    AcDbBlockTableRecordIterator* it = nullptr;
    space->newIterator(it);
    for (; it != nullptr && !it->done(); it->step()) {
        AcDbEntity* entity = nullptr;
        if (it->getEntity(entity, AcDb::kForRead) != Acad::eOk) continue;
        const std::string dxf = entity->isA()->dxfName();
        if (std::find(names.begin(), names.end(), dxf) != names.end()) picked.push_back(entity->objectId());
        entity->close();
    }
    delete it;
    space->close();
    return picked;
}

struct StepTimes {
    double collection = 0, extents = 0, shells = 0, zoning = 0, linking = 0, detection = 0, markers = 0;
};

void Steps(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const bool clearances = state.range(1) != 0;
    std::string error;
    const std::string path = checkbench::Drawing(count);
    if (path.empty()) return state.SkipWithError("the drawing cannot be written");
    checkbench::SetCheckSettings(clearances);
    AcApDocument* doc = checkbench::OpenDrawing(path, error);
    if (doc == nullptr) return state.SkipWithError(error.c_str());

    StepTimes sum;
    int shellCount = 0, collisions = 0;
    double pairs = 0, peak = 0;
    for (auto _ : state) {
        const std::vector<AcDbObjectId> picked = Selected(doc->database());
        ResetPeakMemory();
        const Clock::time_point t0 = Clock::now();
        AcDbObjectIdArray ids(0, 8);
        for (const AcDbObjectId& pick : picked) {
            ads_name name;
            acdbGetAdsName(name, pick);
            TAcDbObjectPtr entity(name, AcDb::kForRead);
            AcDbObjectId id;
            if (!!entity && AcDbBlockReference::cast(entity.Get()) != nullptr) continue;
            if (acdbGetObjectId(id, name) == Acad::eOk) ids.append(id);
        }
        const Clock::time_point t1 = Clock::now();
        std::vector<double> xs, ys, zs;
        for (int i = 0; i < ids.length(); ++i)
            AppendEntityExtents(ids[i], nullptr, xs, ys, zs);
        const AcGePoint3d min(*std::min_element(xs.begin(), xs.end()) - 100.0,
                              *std::min_element(ys.begin(), ys.end()) - 100.0,
                              *std::min_element(zs.begin(), zs.end()) - 100.0);
        const AcGePoint3d max(*std::max_element(xs.begin(), xs.end()) + 100.0,
                              *std::max_element(ys.begin(), ys.end()) + 100.0,
                              *std::max_element(zs.begin(), zs.end()) + 100.0);
        const Clock::time_point t2 = Clock::now();
        XBoxZoneContainer container(1000.0, 1000.0, 1000.0); // as the dialog makes it
        std::vector<XBaseShell*> shells;
        for (int i = 0; i < ids.length(); ++i) {
            XBoxShellExtract extract(ids[i]);
            extract.SetContainer(&container);
            XBaseShell* shell = extract.CreateShell(nullptr);
            if (shell != nullptr) shells.push_back(shell);
        }
        const Clock::time_point t3 = Clock::now();
        double size[3] = {0.0, 0.0, 0.0};
        const char* axes[3] = {"Part_Xaxis", "Part_Yaxis", "Part_Zaxis"};
        for (int k = 0; k < 3; ++k) {
            GetCollisionRegDouble(size[k], axes[k], HKEY_CURRENT_USER);
            if (size[k] <= 0.0) size[k] = 2000.0;
        }
        container.SetZoneSize(size[0], size[1], size[2]);
        container.CreateZones(min, max);
        const double h = GetZoningMargin(XCollisionRules());
        for (XBaseShell* shell : shells)
            container.AddShell(shell, h);
        const Clock::time_point t4 = Clock::now();
        container.LinkConnectedShells();
        const Clock::time_point t5 = Clock::now();
        container.RunZones();
        const Clock::time_point t6 = Clock::now();
        container.CreateCollisionMarks(1);
        const Clock::time_point t7 = Clock::now();
        peak = PeakMemoryMiB();

        sum.collection += Seconds(t0, t1);
        sum.extents += Seconds(t1, t2);
        sum.shells += Seconds(t2, t3);
        sum.zoning += Seconds(t3, t4);
        sum.linking += Seconds(t4, t5);
        sum.detection += Seconds(t5, t6);
        sum.markers += Seconds(t6, t7);
        state.SetIterationTime(Seconds(t0, t7));
        shellCount = static_cast<int>(shells.size());
        collisions = container.GetCollisionCount();
        pairs = static_cast<double>(container.GetCheckedPairCount());
        container.EraseCollisionMarks();
    }
    hostcontrol::CloseDocument(doc);
    const double n = static_cast<double>(state.iterations());
    state.counters["collection_s"] = sum.collection / n;
    state.counters["extents_s"] = sum.extents / n;
    state.counters["shells_s"] = sum.shells / n;
    state.counters["zoning_s"] = sum.zoning / n;
    state.counters["linking_s"] = sum.linking / n;
    state.counters["detection_s"] = sum.detection / n;
    state.counters["markers_s"] = sum.markers / n;
    state.counters["shells"] = shellCount;
    state.counters["pairs"] = pairs;
    state.counters["collisions"] = collisions;
    state.counters["peak_MiB"] = peak;
}

} // namespace

BENCHMARK(Steps)
    ->ArgNames({"elements", "clearance"})
    ->ArgsProduct({{1000, 10000, 100000, 300000}, {0, 1}})
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
