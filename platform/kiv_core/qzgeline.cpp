/*
 * Levels the line by giving both ends the same z, while x and y stay as they are.
 */
#include "kiv_core/qzgeline.h"

QZGeLine::~QZGeLine() = default;

void QZGeLine::SetElevation(double z) {
    m_start.SetZ(z);
    m_end.SetZ(z);
}
