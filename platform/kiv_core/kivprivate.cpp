/*
 * Passes an outline and its holes to the triangulator and wraps each resulting triangle in a new
 * face object.
 */
#include "kiv_core/kivprivate.h"

#include "kiv_core/kivgelib.h"
#include "kiv_core/kivtriangulate.h"
#include "kiv_core/qzge3dface.h"
#include "kiv_core/qzgepoly2d.h"
#include "kiv_core/tdptrlist.h"

int KivPrivate::AsTriangleFaces(const QZGePoly2D& outline, TDPtrList<QZGePoly2D>& holes,
                                TDPtrList<QZGe3DFace>& faces) {
    std::vector<const QZGePoly2D*> holeList;
    // These pointers are only borrowed; the holes stay with their list.
    for (int i = 0; i < holes.Length(); ++i) holeList.push_back(holes[i]);
    std::vector<KivTriangulate::Triangle> triangles;
    KivTriangulate::TriangulateCurved(outline, holeList, KivGeLib::CurrentDispersion(), triangles);
    for (const KivTriangulate::Triangle& t : triangles)
        faces.Append(new QZGe3DFace(TADSGePoint3d(t[0]), TADSGePoint3d(t[1]), TADSGePoint3d(t[2])));
    // The vector started empty, so this excludes faces the list already held.
    return static_cast<int>(triangles.size());
}
