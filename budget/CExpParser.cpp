/*
 * Turns formula text into postfix code by recursive descent, then runs that code on a small
 * integer stack. ParseExpression, ParseTerm and ParseFactor each handle one level of precedence
 * and append to m_code, and Execute walks the finished array. Both phases report through m_error,
 * which Parse sets afresh, so Execute relies on a Parse before it. A token whose value is out of
 * date is evaluated by a nested parser that shares the token list and the cache.
 */
#include "budget/CExpParser.h"

#include "budget/CExpCodeCache.h"
#include "budget/CExpToken.h"
#include "budget/CExpTokenList.h"
#include "platform/base/CharClass.h"
#include "platform/base/AfxMessageBox.h"

#include <climits>
#include <cstring>

// Defined here, where CExpCodeCache is a complete type: the header only declares it, and
// unique_ptr needs the full type to delete it.
CExpParser::CExpParser() = default;
CExpParser::~CExpParser() = default;

void CExpParser::EnableCache(bool enable)
{
    // Enabling twice keeps the cache already filled.
    if (enable && !m_ownCache) {
        m_ownCache = std::make_unique<CExpCodeCache>();
        m_cache = m_ownCache.get();
    } else if (!enable) {
        m_ownCache.reset();
        m_cache = nullptr;
    }
}

// ---- parsing

void CExpParser::Parse(const char* text)
{
    // The text is borrowed, not copied, so it must stay alive while parsing runs. Execute reads
    // only m_code.
    m_text = text ? text : "";
    if (m_cache) {
        if (const CExpCodeCache::ENTRY* entry = m_cache->Find(m_tokenList, m_text)) {
            m_position = int(std::strlen(m_text));
            m_error = entry->error;
            m_codeCount = int(entry->code.size());
            if (!entry->code.empty())
                std::memcpy(m_code, entry->code.data(), entry->code.size() * sizeof(EXP_CODE));
            return;
        }
    }
    ParseText();
    // Failures are stored as well, so a faulty formula seen again gets its error back without a
    // second parse.
    if (m_cache)
        m_cache->Store(m_tokenList, m_text, m_error, m_code, m_codeCount);
}

void CExpParser::ParseText()
{
    m_codeCount = 0;
    m_position = 0;
    m_error = ERR_NONE;
    m_abort = false;
    m_parenDepth = 0;

    SkipBlanks();
    if (Peek() == '\0')
        return;
    // "2+3*4" becomes literal 2, literal 3, literal 4, multiply, add: eight slots, since each
    // literal takes two.
    ParseExpression();

    // Letters after a complete expression are a unit the user typed ("5 days") and are
    // ignored; anything else there is a fault.
    while (!m_abort) {
        const char ch = Peek();
        if (ch == '\0')
            break;
        if (ch == '(' || ch == ')') {
            SetError(ERR_PARENTHESIS);
            break;
        }
        if (IsLetterChar(ch)) {
            ++m_position;
            continue;
        }
        SetError(ERR_INVALID);
        break;
    }
    // Code built before or after an error is incomplete, so none of it may reach Execute or a
    // workbook cell.
    if (m_error != ERR_NONE)
        m_codeCount = 0;
}

void CExpParser::SkipBlanks()
{
    while (m_text[m_position] == ' ')
        ++m_position;
}

void CExpParser::SetError(BYTE code)
{
    if (!m_abort)
        m_error = code;
}

void CExpParser::Emit(int n)
{
    // A sum of 43 literals fills the 128 slots exactly (86 for the literals, 42 for the
    // additions); a 44th no longer fits.
    if (m_codeCount >= MAX_CODE) {
        SetError(ERR_TOO_LONG);
        return;
    }
    m_code[m_codeCount++].n = n;
}

void CExpParser::EmitToken(CExpToken* token)
{
    // When only one slot is left, the code goes in without its pointer. The error set below makes
    // ParseText discard the whole list, so the half pair is never run.
    Emit(CODE_TOKEN);
    if (m_codeCount >= MAX_CODE) {
        SetError(ERR_TOO_LONG);
        return;
    }
    m_code[m_codeCount++].token = token;
}

// Errors do not stop the descent: the routines go on over the rest of the text and the
// last error found is the one reported. Only a limit (m_abort) ends the walk at once.
void CExpParser::ParseExpression()
{
    ParseTerm();
    for (;;) {
        SkipBlanks();
        const char op = Peek();
        if (m_abort || (op != '+' && op != '-'))
            return;
        ++m_position;
        ParseTerm();
        // The operator is emitted as soon as its right term is done, which groups from the left:
        // "9-4-2" gives 9 4 - 2 -, that is 3.
        Emit(op == '+' ? CODE_ADD : CODE_SUBTRACT);
    }
}

void CExpParser::ParseTerm()
{
    ParseFactor();
    for (;;) {
        SkipBlanks();
        const char op = Peek();
        if (m_abort || (op != '*' && op != '/'))
            return;
        ++m_position;
        ParseFactor();
        Emit(op == '*' ? CODE_MULTIPLY : CODE_DIVIDE);
    }
}

void CExpParser::ParseFactor()
{
    if (m_abort)
        return;
    SkipBlanks();
    const char ch = Peek();

    if (ch == '(') {
        // Deeper nesting than the code can hold never parses; refusing it here keeps
        // the recursion bounded whatever the text.
        if (m_parenDepth >= MAX_PAREN_DEPTH) {
            // The error must be set before m_abort, because SetError ignores every code once
            // m_abort is true.
            SetError(ERR_TOO_LONG);
            m_abort = true;
            return;
        }
        ++m_position;
        ++m_parenDepth;
        ParseExpression();
        --m_parenDepth;
        if (m_abort)
            return;
        // ParseExpression has already skipped the blanks before this character.
        if (Peek() == ')') {
            ++m_position;
            Emit(CODE_PAREN);
        } else {
            SetError(ERR_PARENTHESIS);
        }
        return;
    }
    if (ch == ')') {
        SetError(ERR_PARENTHESIS);
        return;
    }
    if (ch == '@') {
        // The name passed to Find includes the leading '@'. It is consumed before any check, so
        // after an error the walk resumes behind it.
        const int start = m_position++;
        while (IsCharClass(Peek(), CC_ALNUM))
            ++m_position;
        if (!m_tokenList) {
            SetError(ERR_TOKENS_NOT_ALLOWED);
            return;
        }
        CExpToken* token = m_tokenList->Find(m_text + start, m_position - start);
        if (!token)
            SetError(ERR_UNRECOGNIZED_TOKEN);
        else
            EmitToken(token);
        return;
    }
    // A sign belongs to the number only when a digit follows directly, so "5--3" is 8, while
    // "-(2)" and "- 2" are invalid.
    const bool sign = (ch == '+' || ch == '-') && IsCharClass(m_text[m_position + 1], CC_DIGIT);
    if (IsCharClass(ch, CC_DIGIT) || sign) {
        const bool negative = ch == '-';
        if (sign)
            ++m_position;
        LONGLONG value = 0;
        while (IsCharClass(Peek(), CC_DIGIT)) {
            const int digit = Peek() - '0';
            // Saturates instead of wrapping, so a digit string of any length still fails the range
            // check below.
            value = value > (LLONG_MAX - digit) / 10 ? LLONG_MAX : value * 10 + digit;
            ++m_position;
        }
        if (negative)
            value = -value;
        // Checked after the sign is applied, so that -2147483648 is accepted while 2147483648
        // overflows.
        if (value < INT_MIN || value > INT_MAX) {
            SetError(ERR_OVERFLOW);
            return;
        }
        Emit(CODE_LITERAL);
        Emit(int(value));
        return;
    }
    SetError(ERR_INVALID);
}

// ---- execution

bool CExpParser::Push(int value)
{
    // Left operands wait here while the right side is worked out, so nesting to the right uses up
    // the stack; "1+1+1" never needs more than two places.
    if (m_stackCount >= MAX_STACK) {
        m_error = ERR_TOO_LONG;
        return false;
    }
    m_stack[m_stackCount++] = value;
    return true;
}

int CExpParser::Pop()
{
    // The 0 is only a filler; callers test m_error before using it.
    if (m_stackCount <= 0) {
        m_error = ERR_INVALID;
        return 0;
    }
    return m_stack[--m_stackCount];
}

// A token that cannot give a value makes the formula that names it fail with the
// token's own error, so that a fault never counts as a silent 0.
int CExpParser::TokenValue(CExpToken* token)
{
    if (!token) {
        m_error = ERR_UNRECOGNIZED_TOKEN;
        return 0;
    }
    // The chain of references has come back to a token still being worked out, as when A names B
    // and B names A.
    if (token->GetState() == CExpToken::STATE_EVALUATING) {
        m_error = ERR_CIRCULAR;
        return 0;
    }
    if (token->GetState() == CExpToken::STATE_DIRTY) {
        if (m_tokenDepth >= MAX_TOKEN_DEPTH) {
            m_error = ERR_TOO_LONG;
            return 0;
        }
        // A parser of its own, so that this one's code and stack stay intact.
        auto nested = std::make_unique<CExpParser>();
        nested->m_tokenList = m_tokenList;
        nested->m_cache = m_cache;
        nested->m_tokenDepth = m_tokenDepth + 1;
        token->Evaluate(*nested);
    }
    // The state of a failed token is itself an error code and is passed on unchanged.
    if (token->IsError()) {
        m_error = token->GetState();
        return 0;
    }
    return token->GetValue();
}

void CExpParser::Execute(int& value)
{
    value = 0;
    m_stackCount = 0;
    // An error from parsing or an earlier run keeps the loop from starting, and the result stays
    // 0.
    for (int i = 0; i < m_codeCount && m_error == ERR_NONE;) {
        const int code = m_code[i++].n;
        switch (code) {
        case CODE_ADD:
        case CODE_SUBTRACT:
        case CODE_MULTIPLY:
        case CODE_DIVIDE: {
            // The right operand was pushed last, so it comes off first; swapping these two lines
            // would turn 7-2 into 2-7.
            const int right = Pop();
            const int left = Pop();
            if (m_error != ERR_NONE)
                break;
            int result = 0;
            bool overflow = false;
            if (code == CODE_ADD) {
                overflow = __builtin_add_overflow(left, right, &result);
            } else if (code == CODE_SUBTRACT) {
                overflow = __builtin_sub_overflow(left, right, &result);
            } else if (code == CODE_MULTIPLY) {
                overflow = __builtin_mul_overflow(left, right, &result);
            } else if (right == 0) {
                m_error = ERR_DIVIDE_BY_ZERO;
                // Leaves the switch only; the loop condition then sees m_error and stops.
                break;
            } else if (left == INT_MIN && right == -1) {
                // The quotient 2147483648 does not fit an int, and the division itself would be
                // undefined.
                overflow = true;
            } else {
                result = left / right;
            }
            if (overflow)
                m_error = ERR_OVERFLOW;
            else
                Push(result);
            break;
        }
        case CODE_LITERAL:
            // Taking the operand slot here keeps the loop from reading a value as an operation
            // code.
            Push(i < m_codeCount ? m_code[i++].n : 0);
            break;
        case CODE_TOKEN: {
            CExpToken* token = i < m_codeCount ? m_code[i++].token : nullptr;
            const int v = TokenValue(token);
            if (m_error == ERR_NONE)
                Push(v);
            break;
        }
        // Postfix order already holds the grouping; the code matters only when the formula is
        // written to a workbook.
        case CODE_PAREN:
            break;
        default:
            m_error = ERR_INVALID;
            break;
        }
    }
    // Parsed code leaves exactly one value, at the bottom of the stack. An empty formula leaves
    // none and yields 0 without error.
    if (m_error == ERR_NONE && m_stackCount > 0)
        value = m_stack[0];
}

bool CExpParser::Evaluate(const char* text, int& value)
{
    value = 0;
    Parse(text);
    if (m_error == ERR_NONE)
        Execute(value);
    return m_error == ERR_NONE;
}

bool CExpParser::EvaluateAndReport(const char* text)
{
    int value = 0;
    if (Evaluate(text, value))
        return true;
    ShowError(m_error, text);
    return false;
}

CString CExpParser::GetErrorText(int code)
{
    switch (code) {
    case ERR_DIVIDE_BY_ZERO:
        return "DIVIDE BY ZERO";
    case ERR_PARENTHESIS:
        return "PARENTHESIS ERROR";
    case ERR_INVALID:
        return "INVALID FORMULA";
    case ERR_TOO_LONG:
        return "FORMULA TOO LONG";
    case ERR_UNRECOGNIZED_TOKEN:
        return "UNRECOGNIZED TOKEN";
    case ERR_TOKENS_NOT_ALLOWED:
        return "TOKENS NOT ALLOWED";
    case ERR_OVERFLOW:
        return "OVERFLOW";
    case ERR_CIRCULAR:
        return "CIRCULAR REFERENCE";
    // ERR_NONE also ends here.
    default:
        return CString();
    }
}

void CExpParser::ShowError(int code, const char* formula)
{
    const CString text = GetErrorText(code) + ":  " + CString(formula) + "   ";
    AfxMessageBox(text, MB_OK | MB_ICONERROR);
}
