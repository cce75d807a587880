// TXShell: the pipework module's scratch list of faces.
//
// Shell builders append heap AcDbFace objects to it; whoever takes the faces over (an element shell,
// the drawing) owns them. The list never deletes a face, not even in its destructor, so a builder's
// faces outlive the scratch list. A null face is not appended. GetFace outside 0..GetCount()-1 gives
// null.
#pragma once

#include <cstddef>
#include <vector>

#include "platform_api.h"

class AcDbFace;

class PLATFORM_API TXShell {
public:
    TXShell();
    ~TXShell();
    TXShell(const TXShell&) = delete;
    TXShell& operator=(const TXShell&) = delete;

    void AppendFace(AcDbFace* face);
    int GetCount() const;
    AcDbFace* GetFace(int i) const;

private:
    std::vector<AcDbFace*> m_faces;
};
