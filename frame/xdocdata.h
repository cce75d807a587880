// XDocData: the module's record of data per open drawing. It carries nothing; the per-document
// data manager (xdocdatamanager.h) keeps one per drawing it is asked about.
#pragma once

class XDocData {
public:
    XDocData();
    XDocData(const XDocData& other);
    ~XDocData();
    XDocData& operator=(const XDocData& other) = default;
};
