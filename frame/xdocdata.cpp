/*
 * Creates, copies and destroys a record that holds no members.
 */
#include "xdocdata.h"

XDocData::XDocData() = default;

XDocData::XDocData(const XDocData&) {}

XDocData::~XDocData() = default;
