#pragma once
// The date picker of every form: a date edit (with its calendar) that Tab and Shift+Tab leave for
// the next and previous control, as they leave any other box, so that what is typed after a Tab
// lands in the next field and never in the date's month or year (nor stays in an empty date). The
// arrows move within the date: Left and Right between day, month and year, Up and Down change the
// part under the cursor.
#include <QDateEdit>

class Caja_fecha : public QDateEdit {
    Q_OBJECT
public:
    explicit Caja_fecha(QWidget* padre = nullptr);

protected:
    bool focusNextPrevChild(bool siguiente) override;
};
