/*
 * Drops the head frame, and does nothing when the queue is empty.
 */
#include "link/SendDataQueue.h"

void CSendDataQueue::removeHead()
{
    if (!m_items.empty())
        m_items.pop_front();
}
