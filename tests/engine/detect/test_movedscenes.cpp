// Results do not depend on where the drawing stands: seeded random scenes of turned boxes and
// hexagonal pipes in general position give the same colliding pairs, hard and soft, at the origin
// and moved to site coordinates.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "detecttestutil.h"
#include "tempregistry.h"
#include "xshellcollisiondetec.h"

namespace {

using V = AcGeVector3d;
using Pair = std::pair<int, int>;

// A shell as corner points of its faces, built at the origin and moved before it becomes a shell.
struct ShellPlan {
    int kind = kDuct;
    std::vector<std::vector<P>> faces; // four corners each
};

struct Frame {
    V u, v, w; // orthonormal; w along the element
};

Frame RandomFrame(std::mt19937& rng) {
    std::normal_distribution<double> normal;
    V w(normal(rng), normal(rng), normal(rng));
    w.normalize();
    V u = std::fabs(w.x) < 0.6 ? V(1, 0, 0).crossProduct(w) : V(0, 1, 0).crossProduct(w);
    const double turn = std::uniform_real_distribution<double>(0.0, 6.283185307179586)(rng);
    u.rotateBy(turn, w);
    u.normalize();
    return {u, w.crossProduct(u), w};
}

// A box of the given section and length along a random frame.
ShellPlan BoxPlan(int kind, const P& base, const Frame& f, double a, double b, double length) {
    P c[8];
    for (int i = 0; i < 8; ++i)
        c[i] = base + f.u * ((i & 1) ? a : 0.0) + f.v * ((i & 2) ? b : 0.0) + f.w * ((i & 4) ? length : 0.0);
    ShellPlan plan;
    plan.kind = kind;
    plan.faces = {{c[0], c[1], c[3], c[2]}, {c[4], c[5], c[7], c[6]}, {c[0], c[1], c[5], c[4]},
                  {c[2], c[3], c[7], c[6]}, {c[0], c[2], c[6], c[4]}, {c[1], c[3], c[7], c[5]}};
    return plan;
}

// A hexagonal prism of the given outer diameter: six side quads and each end cap as two quads.
ShellPlan PipePlan(int kind, const P& start, const Frame& f, double diameter, double length) {
    P ring[2][6];
    for (int end = 0; end < 2; ++end)
        for (int i = 0; i < 6; ++i) {
            const double angle = i * 1.0471975511965976;
            ring[end][i] = start + f.w * (end * length) +
                           (f.u * std::cos(angle) + f.v * std::sin(angle)) * (diameter / 2.0);
        }
    ShellPlan plan;
    plan.kind = kind;
    for (int i = 0; i < 6; ++i) {
        const int n = (i + 1) % 6;
        plan.faces.push_back({ring[0][i], ring[0][n], ring[1][n], ring[1][i]});
    }
    for (const P* cap : ring) {
        plan.faces.push_back({cap[0], cap[1], cap[2], cap[3]});
        plan.faces.push_back({cap[3], cap[4], cap[5], cap[0]});
    }
    return plan;
}

// Some forty services and building elements crossing each other in a few cubic metres.
std::vector<ShellPlan> MakePlans(unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const auto between = [&](double lo, double hi) { return lo + (hi - lo) * unit(rng); };
    const int kinds[] = {kTray, kDuct, kWater, kWater, kBuilding};
    std::vector<ShellPlan> plans;
    for (int n = 0; n < 40; ++n) {
        const int kind = kinds[rng() % 5];
        const P base(between(0, 2500), between(0, 2500), between(0, 2500));
        const Frame frame = RandomFrame(rng);
        const double length = between(800, 4000);
        if (kind != kBuilding && rng() % 2 == 0)
            plans.push_back(PipePlan(kind, base, frame, between(20, 320), length));
        else
            plans.push_back(BoxPlan(kind, base, frame, between(40, 600), between(40, 600), length));
    }
    return plans;
}

std::unique_ptr<XBaseShell> MakeShell(const ShellPlan& plan, const V& offset) {
    auto shell = std::make_unique<XBaseShell>();
    shell->SetKind(plan.kind);
    AcDbExtents box;
    for (const std::vector<P>& corners : plan.faces) {
        P c[4];
        for (int i = 0; i < 4; ++i) {
            c[i] = corners[i] + offset;
            box.addPoint(c[i]);
        }
        shell->AppendFace(shellfix::Quad(c[0], c[1], c[2], c[3]));
    }
    shell->SetExtents(box);
    return shell;
}

// The pairs that the shell detector reports, with clearance checking on or off.
std::set<Pair> CollidingPairs(const std::vector<ShellPlan>& plans, const V& offset, bool clearances) {
    StoreSettings({IntSetting("IsUseColRue", clearances ? 1 : 0), RealSetting("DuctColCab", 40.0),
                   RealSetting("DuctColDuct", 60.0), RealSetting("CabColPipe", 25.0),
                   RealSetting("DuctColPipe", 35.0), RealSetting("BuildColOthers", 50.0)});
    std::vector<std::unique_ptr<XBaseShell>> shells;
    for (const ShellPlan& plan : plans)
        shells.push_back(MakeShell(plan, offset));
    XShellCollisionDetec detector;
    std::set<Pair> pairs;
    for (size_t i = 0; i < shells.size(); ++i)
        for (size_t j = i + 1; j < shells.size(); ++j) {
            P pt;
            if (detector.Detect(shells[i].get(), shells[j].get(), &pt))
                pairs.insert({static_cast<int>(i), static_cast<int>(j)});
        }
    return pairs;
}

std::string Describe(const std::set<Pair>& pairs) {
    std::string text;
    for (const Pair& p : pairs)
        text += " (" + std::to_string(p.first) + ", " + std::to_string(p.second) + ")";
    return text;
}

class MovedScenes : public testing::TestWithParam<unsigned> {};

TEST_P(MovedScenes, GiveTheSamePairsAtTheSite) {
    TempRegistry reg;
    const std::vector<ShellPlan> plans = MakePlans(GetParam());
    const V sites[] = {V(512345.67, 3012345.89, 2400.0), V(1e7, 1e7, 0.0)};
    for (bool clearances : {false, true}) {
        const std::set<Pair> atOrigin = CollidingPairs(plans, V(0, 0, 0), clearances);
        EXPECT_GE(atOrigin.size(), 5u) << "a scene with too few collisions proves little";
        for (const V& site : sites) {
            const std::set<Pair> moved = CollidingPairs(plans, site, clearances);
            std::set<Pair> lost, gained;
            for (const Pair& p : atOrigin)
                if (moved.count(p) == 0) lost.insert(p);
            for (const Pair& p : moved)
                if (atOrigin.count(p) == 0) gained.insert(p);
            EXPECT_TRUE(lost.empty() && gained.empty())
                << (clearances ? "soft" : "hard") << " at (" << site.x << ", " << site.y << ", " << site.z
                << "): lost" << Describe(lost) << "; gained" << Describe(gained) << " of " << atOrigin.size();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, MovedScenes, testing::Range(1u, 25u));

} // namespace
