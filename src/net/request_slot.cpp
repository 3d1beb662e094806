#include "net/request_slot.h"

#include <QNetworkReply>

namespace ozlet {

RequestSlot::RequestSlot(QNetworkAccessManager* network, AnswerHandler onAnswer,
                         ErrorHandler onError)
    : m_network(network), m_onAnswer(std::move(onAnswer)), m_onError(std::move(onError))
{
}

RequestSlot::~RequestSlot() = default;

} // namespace ozlet
