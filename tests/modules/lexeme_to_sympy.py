"""Checks the calculator module's answers against SymPy, the formulas given as the editor's lexeme text.

Reads lines "mode<TAB>digits<TAB>lexeme text<TAB>engine answer" from standard input, turns each lexeme text
into a SymPy expression by a translator of its own (numbers with a decimal comma and a period, mixed and
simple fractions, fractions, powers, roots, moduli, round brackets, the signs + - * : / and products written
without a sign) and checks the answers as solver_oracle.py does. A form the translator does not know stops
the check with an error, so no formula is checked by a guess."""
import re
import sys

import solver_oracle

NUMBER = re.compile(r"(\d+),(\d*)\((\d+)\)|(\d+),(\d+)|(\d+)")
SIGNS = "+-*:/()"


class Template:
    def __init__(self, name, arguments):
        self.name, self.arguments = name, arguments


class Number:
    def __init__(self, sympy):
        self.sympy = sympy


def template_at(text, start):
    """The template whose "@" is at start, its arguments split at the "$" of its own level, and the
    position after its closing "#"."""
    head = re.compile(r"@([a-z_]+)\$").match(text, start)
    if not head:
        raise ValueError("no template head at %d in %r" % (start, text))
    arguments, depth, begin = [], 0, head.end()
    for at in range(begin, len(text)):
        c = text[at]
        if c == "@":
            depth += 1
        elif c == "#" and depth > 0:
            depth -= 1
        elif (c == "$" or c == "#") and depth == 0:
            arguments.append(text[begin:at])
            begin = at + 1
            if c == "#":
                return Template(head.group(1), arguments), at + 1
    raise ValueError("unclosed template in %r" % text)


def number_value(match):
    """The exact value of a number: integer, decimal "3,14" or periodic "0,1(6)"."""
    whole, before, period, decimal_whole, decimal, integer = match.groups()
    if integer is not None:
        return "Integer(%s)" % integer
    if decimal is not None:
        return "Rational(%d,%d)" % (int(decimal_whole + decimal), 10 ** len(decimal))
    shift = 10 ** len(before)
    return "Rational(%d,%d)" % (int(whole + before + period) - int(whole + before),
                                shift * (10 ** len(period) - 1))


def tokens(text):
    items, at = [], 0
    while at < len(text):
        c = text[at]
        if c == "@":
            template, at = template_at(text, at)
            items.append(template)
        elif c.isdigit():
            match = NUMBER.match(text, at)
            items.append(Number(number_value(match)))
            at = match.end()
        elif c in SIGNS:
            items.append(c)
            at += 1
        else:
            raise ValueError("unknown character %r in %r" % (c, text))
    return items


class Parser:
    """Sums of terms; terms are products and quotients of signed factors, a factor followed directly by
    another one is a product."""

    def __init__(self, text):
        self.items, self.at, self.text = tokens(text), 0, text

    def peek(self):
        return self.items[self.at] if self.at < len(self.items) else None

    def take(self):
        item = self.peek()
        if item is None:
            raise ValueError("formula ends early: %r" % self.text)
        self.at += 1
        return item

    def whole(self):
        if not self.items:
            raise ValueError("empty formula where a value is needed")
        value = self.sum()
        if self.peek() is not None:
            raise ValueError("unexpected %r in %r" % (self.peek(), self.text))
        return value

    def sum(self):
        value = self.term()
        while self.peek() in ("+", "-"):
            sign = self.take()
            value = "(%s)%s(%s)" % (value, sign, self.term())
        return value

    def term(self):
        value = self.signed()
        while True:
            item = self.peek()
            if item in ("*", ":", "/"):
                self.take()
                operator = "*" if item == "*" else "/"
                value = "(%s)%s(%s)" % (value, operator, self.signed())
            elif item == "(" or isinstance(item, (Number, Template)):
                value = "(%s)*(%s)" % (value, self.signed())
            else:
                return value

    def signed(self):
        item = self.take()
        if item == "-":
            return "(-(%s))" % self.signed()
        if item == "+":
            return self.signed()
        if item == "(":
            value = self.sum()
            if self.take() != ")":
                raise ValueError("unbalanced bracket in %r" % self.text)
            return "(%s)" % value
        if isinstance(item, Number):
            following = self.peek()
            # A number directly before a fraction is a mixed number.
            if isinstance(following, Template) and following.name in ("simple_frac", "hor_frac"):
                self.take()
                return "(%s+%s)" % (item.sympy, template_value(following))
            return item.sympy
        if isinstance(item, Template):
            return template_value(item)
        raise ValueError("unexpected %r in %r" % (item, self.text))


def template_value(template):
    forms = {
        ("hor_frac", 2): "((%s)/(%s))",
        ("simple_frac", 2): "((%s)/(%s))",
        ("mixed_frac", 3): "((%s)+(%s)/(%s))",
        ("index_up", 2): "((%s)**(%s))",
        ("sqrroot", 1): "sqrt(%s)",
        ("sqrtcan", 1): "sqrt(%s)",
        ("br_row_round", 1): "(%s)",
        ("br_persist_rr", 1): "(%s)",
        ("br_row_abs", 1): "Abs(%s)",
    }
    form = forms.get((template.name, len(template.arguments)))
    if form is None:
        raise ValueError("no translation for the template %s with %d arguments" %
                         (template.name, len(template.arguments)))
    return form % tuple(translate(argument) for argument in template.arguments)


def translate(text):
    """The SymPy expression, as text, of a formula's lexeme text."""
    return Parser(text).whole()


if __name__ == "__main__":
    sys.exit(solver_oracle.main(translate))
