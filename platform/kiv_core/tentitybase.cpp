/*
 * Keeps an element's named numbers in a vector searched from the front by exact, case-sensitive
 * name, and supplies the entity base's default answers.
 */
#include "kiv_core/tentitybase.h"

#include <algorithm>

int TEntityFields::GFD(const char* name, double& value) const {
    if (name == nullptr) return 0;
    for (const auto& field : m_fields) {
        if (field.first != name) continue;
        value = field.second;
        return 1;
    }
    return 0;
}

void TEntityFields::SetField(const char* name, double value) {
    if (name == nullptr) return;
    for (auto& field : m_fields) {
        if (field.first != name) continue;
        // Overwriting in place keeps names unique and their order: setting A, B, then A again
        // leaves A, B.
        field.second = value;
        return;
    }
    m_fields.emplace_back(name, value);
}

bool TEntityFields::RemoveField(const char* name) {
    if (name == nullptr) return false;
    const auto it = std::find_if(m_fields.begin(), m_fields.end(),
                                 [name](const std::pair<std::string, double>& f) { return f.first == name; });
    if (it == m_fields.end()) return false;
    m_fields.erase(it);
    return true;
}

TEntityBase::~TEntityBase() = default;

int TEntityBase::GetPlanExtents(TADSGePoint3d&, TADSGePoint3d&) const {
    // Non-zero means no extents, so the corners are left unwritten.
    return 1;
}

int TEntityBase::DrawGeometry(QZGiExplodeDraw*) const {
    return 0;
}
